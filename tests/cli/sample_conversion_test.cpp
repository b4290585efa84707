// The bundled sample database through the real batch converter, child processes and all.
// Checks what can be known without copying the program's output: the status, the eight files,
// every record's length from its layout, one calendar record per day of the period, and train
// sequence numbers that agree across the files.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fenwara {
namespace {

namespace fs = std::filesystem;

// Returns the records without their CR LF, so lengths and offsets in the tests count the record's
// own characters. A missing or empty file gives no records and no failure here.
std::vector<std::string> Records(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    // EXPECT lets the function go on, and ASSERT cannot be used where a value is returned, hence
    // the break below. Without it, npos + 2 would wrap to 1 and the loop would start over near the
    // beginning of the text.
    EXPECT_NE(end, std::string::npos) << file << ": last record without CR LF";
    if (end == std::string::npos) {
      break;
    }
    records.push_back(text.substr(start, end - start));
    EXPECT_EQ(records.back().find('\n'), std::string::npos) << file << ": bare line feed";
    start = end + 2;
  }
  return records;
}

// Runs the converter once for the whole suite; the tests share its output folder and exit status
// through the static members and only read them, so their order does not matter.
class SampleConversion : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes running at the same time out of each other's folder.
    out_ = new fs::path(fs::temp_directory_path() / ("fenwara-sample-" + std::to_string(getpid())));
    // An earlier process may have had the same id, and its files must not pass for this run's.
    fs::remove_all(*out_);
    fs::create_directories(*out_);
    const std::string sample =
        std::string(std::getenv("FENWARA_SOURCE_DIR")) + "/samples/tavir-sample.mdb";
    // The quotes keep 'Regionale Veloce' and paths with spaces in one argument each. Standard
    // error goes into the output folder, where the first test checks its size.
    const std::string command = std::string(FENWARA_CLI_PATH) + " -q -o '" + out_->string() +
                                "' -p Regionale -p 'Regionale Veloce' -p Interregionale '" +
                                sample + "' 2>'" + out_->string() + "/stderr.log'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. A converter ended by a signal leaves
    // -1, which the first test reports.
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static void TearDownTestSuite() {
    fs::remove_all(*out_);
    delete out_;
  }
  static fs::path File(const char* name) { return *out_ / name; }

  static inline fs::path* out_ = nullptr;
  static inline int exitStatus_ = -1;
};

TEST_F(SampleConversion, ConvertsCleanlyIntoEightFiles) {
  EXPECT_EQ(exitStatus_, 0);
  for (const char* name :
       {"RT_PROTO.TXT", "RT_CADEN.TXT", "RT_CALEN.TXT", "RT_HDORA.TXT", "RT_DTORA.TXT",
        "RT_DTORA_TULMA.TXT", "RT_PERIOD.TXT", "FoglioRiepilogo.TXT"}) {
    EXPECT_TRUE(fs::is_regular_file(File(name))) << name;
  }
  // -q: a run that ends well has nothing to say.
  EXPECT_EQ(fs::file_size(File("stderr.log")), 0u);
}

TEST_F(SampleConversion, PassesTheCommunicationCheck) {
  const std::string command =
      std::string(FENWARA_CLI_PATH) + " --check '" + out_->string() + "' >/dev/null";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SampleConversion, EveryRecordHasItsLayoutsLengthAndPrefix) {
  // Lengths leave out the CR LF: a 74-character record takes 76 bytes in its file.
  // FoglioRiepilogo.TXT is not checked for length or prefix.
  const std::map<std::string, std::size_t> lengths = {
      {"RT_PROTO.TXT", 74},  {"RT_CADEN.TXT", 74},  {"RT_CALEN.TXT", 42},
      {"RT_HDORA.TXT", 229}, {"RT_DTORA.TXT", 139}, {"RT_DTORA_TULMA.TXT", 158},
      {"RT_PERIOD.TXT", 37}};
  for (const auto& [name, length] : lengths) {
    const auto records = Records(File(name.c_str()));
    EXPECT_FALSE(records.empty()) << name;
    for (const std::string& record : records) {
      EXPECT_EQ(record.size(), length) << name << ": " << record;
      EXPECT_EQ(record.substr(0, 4), "0163") << name;
    }
  }
}

TEST_F(SampleConversion, CalendarHasOneRecordPerDayOfThePeriod) {
  const auto proto = Records(File("RT_PROTO.TXT"));
  // Fatal, because proto[0] is read next.
  ASSERT_EQ(proto.size(), 1u);
  // The period's first day is at offsets 18 to 25 and its last at 26 to 33, compared as text with
  // the date at offset 4 of the calendar records.
  const std::string start = proto[0].substr(18, 8);
  const std::string end = proto[0].substr(26, 8);
  const auto calendar = Records(File("RT_CALEN.TXT"));
  ASSERT_FALSE(calendar.empty());
  EXPECT_EQ(calendar.front().substr(4, 8), start);
  EXPECT_EQ(calendar.back().substr(4, 8), end);
  std::set<std::string> days;
  for (const std::string& record : calendar) {
    days.insert(record.substr(4, 8));
  }
  // The 182 days are 17 in December, 31, 29 (2020 is a leap year), 31, 30 and 31 from January to
  // May, and 13 in June.
  EXPECT_EQ(days.size(), calendar.size());  // no day twice
  // The sample's period runs from 15 December 2019 to 13 June 2020: 182 days.
  EXPECT_EQ(calendar.size(), 182u);
}

TEST_F(SampleConversion, SequenceNumbersAgreeAcrossTheFiles) {
  std::set<std::string> headers;
  for (const std::string& record : Records(File("RT_HDORA.TXT"))) {
    // Offsets 4 to 9, after the prefix, hold the sequence number. Here a repeat is a failure,
    // while the two sets below simply merge repeats.
    EXPECT_TRUE(headers.insert(record.substr(4, 6)).second) << "train number twice: " << record;
  }
  std::set<std::string> detailed;
  for (const std::string& record : Records(File("RT_DTORA.TXT"))) {
    detailed.insert(record.substr(4, 6));
  }
  std::set<std::string> running;
  for (const std::string& record : Records(File("RT_PERIOD.TXT"))) {
    running.insert(record.substr(4, 6));
  }
  // Checked in one direction only: a header without transits or running days does not fail.
  for (const std::string& seq : detailed) {
    EXPECT_TRUE(headers.count(seq)) << "transits of an unwritten train " << seq;
  }
  for (const std::string& seq : running) {
    EXPECT_TRUE(headers.count(seq)) << "running days of an unwritten train " << seq;
  }
  // Freight and replacement buses are left out: some sequence numbers are skipped.
  EXPECT_LT(headers.size(), static_cast<std::size_t>(std::stoi(*headers.rbegin()) + 1));
}

}  // namespace
}  // namespace fenwara
