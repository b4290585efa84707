// The bundled sample converted by the real batch converter, then checked by the same program:
// the communication as written passes, and each damaged copy gives exactly its faults.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fenwara {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF as it stands, which the damages below depend on. A file that can't be
// opened gives an empty string.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Store(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

struct CheckRun {
  // Stays -1 when the command did not end with an exit status, so it matches neither the 0 nor the
  // 1 the tests expect.
  int status = -1;
  std::vector<std::string> report;
};

// fenwara-cli --check on a folder, the report read back as UTF-8.
CheckRun RunCheck(const fs::path& folder) {
  // The report goes beside the folder, not into it, so the folder checked holds only the
  // communication.
  const fs::path report = folder.parent_path() / (folder.filename().string() + ".report");
  const std::string command = "LC_ALL=C.UTF-8 " + std::string(FENWARA_CLI_PATH) + " --check '" +
                              folder.string() + "' >'" + report.string() + "'";
  const int status = std::system(command.c_str());
  CheckRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.report = SplitLines(Contents(report));
  return run;
}

// The report's fault lines: everything before the eight summary lines and the verdict.
std::vector<std::string> FaultLines(const CheckRun& run) {
  // A report too short to hold the nine closing lines is returned whole: a failed run then shows
  // what it printed, and the subtraction below can't go past the beginning.
  if (run.report.size() < 9) {
    return run.report;
  }
  return {run.report.begin(), run.report.end() - 9};
}

// The sample is converted once per test suite and shared: tests read the "sample" folder and
// damage only copies of it. DamagedSample inherits the set-up and tear-down, so its own suite
// converts again with a new root_.
class SampleCommunication : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process number keeps test processes running at the same time out of each other's
    // folders.
    root_ = new fs::path(fs::temp_directory_path() /
                         ("fenwara-check-sample-" + std::to_string(getpid())));
    fs::remove_all(*root_);
    fs::create_directories(*root_ / "sample");
    // FENWARA_SOURCE_DIR must be set in the environment, as the sample's path is built from it.
    const std::string sample =
        std::string(std::getenv("FENWARA_SOURCE_DIR")) + "/samples/tavir-sample.mdb";
    const std::string command =
        std::string(FENWARA_CLI_PATH) + " -q -o '" + (*root_ / "sample").string() +
        "' -p Regionale -p 'Regionale Veloce' -p Interregionale '" + sample + "'";
    const int status = std::system(command.c_str());
    // Only recorded here; each test asserts it first, so a failed conversion is not mistaken for a
    // fault of the check.
    converted_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  static void TearDownTestSuite() {
    fs::remove_all(*root_);
    delete root_;
  }

  // A copy of the sample's communication to damage.
  static fs::path Copy(const std::string& name) {
    // The name must not be "sample", which the next line would delete. Removing an earlier copy
    // makes each damage start from the files as converted.
    const fs::path copy = *root_ / name;
    fs::remove_all(copy);
    fs::copy(*root_ / "sample", copy);
    return copy;
  }

  static inline fs::path* root_ = nullptr;
  static inline bool converted_ = false;
};

TEST_F(SampleCommunication, AsWrittenPassesTheCheck) {
  ASSERT_TRUE(converted_);
  const CheckRun run = RunCheck(*root_ / "sample");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(FaultLines(run), std::vector<std::string>{});
  ASSERT_FALSE(run.report.empty());
  EXPECT_EQ(run.report.back(), "La comunicazione è conforme ai tracciati Quorvex.");
}

// The records of a file without their CR LF, and back.
std::vector<std::string> Records(const fs::path& file) {
  const std::string bytes = Contents(file);
  std::vector<std::string> records;
  // Only text closed by CR LF counts as a record; a tail without it is dropped. For "ab\r\ncd\r\n"
  // the ends are found at 2 and 6, and the search resumes at 4 and 8.
  for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    records.push_back(bytes.substr(start, end - start));
  }
  return records;
}

void StoreRecords(const fs::path& file, const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& record : records) {
    bytes += record + "\r\n";
  }
  Store(file, bytes);
}

// Code page 1252 to UTF-8 for the letters the sample's names use.
std::string ReEncodedAsUtf8(const std::string& cp1252) {
  std::string utf8;
  for (const char c : cp1252) {
    // Where char is signed, a byte such as 0xF2 is negative and would pass the ASCII test below
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8.push_back(c);
    } else {
      // Latin-1 letters: the code point is the byte.
      utf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      // "ò" is 0xF2: its top two bits give 0xC3 and its low six, 0x32, give 0xB2. This doesn't
      // hold for bytes 0x80 to 0x9F, where code page 1252 differs from Latin-1.
      utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return utf8;
}

struct SampleDamage {
  const char* name;
  std::function<void(const fs::path&)> damage;
  std::vector<std::string> faults;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second Test base
// beside the fixture's.
class DamagedSample : public SampleCommunication,
                      public ::testing::WithParamInterface<SampleDamage> {};

TEST_P(DamagedSample, GivesItsFaultLinesAndExitStatusOne) {
  ASSERT_TRUE(converted_);
  const fs::path copy = Copy(GetParam().name);
  GetParam().damage(copy);
  const CheckRun run = RunCheck(copy);
  EXPECT_EQ(run.status, 1);
  // The whole list is compared in order, so a damage that sets off a further fault elsewhere fails
  // too.
  EXPECT_EQ(FaultLines(run), GetParam().faults);
  ASSERT_FALSE(run.report.empty());
  EXPECT_TRUE(
      run.report.back().starts_with("La comunicazione non è conforme ai tracciati Quorvex"));
}

// The sample's communication: period 15 December 2019 to 13 June 2020 (182 calendar records),
// 126 headers, 1627 transits, 11747 running days; the last train is number 149, running from
// 15 December to 13 June. Every header's route holds accented letters, the first one's at
// column 114 ("Campòlieto").
const SampleDamage kSampleDamages[] = {
    {"OneRecordCut",
     [](const fs::path& copy) {
       auto records = Records(copy / "RT_HDORA.TXT");
       records[2].resize(200);
       StoreRecords(copy / "RT_HDORA.TXT", records);
     },
     {"RT_HDORA.TXT:3:201: record di 200 caratteri invece di 229"}},
    {"OneRecordTooLong",
     [](const fs::path& copy) {
       auto records = Records(copy / "RT_CALEN.TXT");
       records[4].push_back(' ');
       StoreRecords(copy / "RT_CALEN.TXT", records);
     },
     {"RT_CALEN.TXT:5:43: record di 43 caratteri invece di 42"}},
    {"LineFeedLineEnds",
     [](const fs::path& copy) {
       // The record has 74 characters, so the lone LF is reported at column 75.
       Store(copy / "RT_PROTO.TXT", Records(copy / "RT_PROTO.TXT")[0] + "\n");
     },
     {"RT_PROTO.TXT:1:75: riga terminata da LF senza CR"}},
    {"MissingFile",
     [](const fs::path& copy) { fs::remove(copy / "RT_CALEN.TXT"); },
     {"RT_CALEN.TXT: file mancante"}},
    {"CalendarMissingADay",
     [](const fs::path& copy) {
       auto records = Records(copy / "RT_CALEN.TXT");
       records.erase(records.begin() + 46);  // 30 January 2020
       StoreRecords(copy / "RT_CALEN.TXT", records);
     },
     {"RT_CALEN.TXT:47:5: manca il giorno 20200130"}},
    {"RunningDayOutsideThePeriod",
     [](const fs::path& copy) {
       auto records = Records(copy / "RT_PERIOD.TXT");
       // Offset 20 is column 21; the 16 characters are the same date written twice, one day past
       // the period's end. The sheet still ends on 13 June, hence the second fault.
       records.back().replace(20, 16, "2020061420200614");
       StoreRecords(copy / "RT_PERIOD.TXT", records);
     },
     {"RT_PERIOD.TXT:11747:21: giorno 20200614 fuori dal periodo della comunicazione "
      "(20191215 - 20200613)",
      "FoglioRiepilogo.TXT:127:149: PERIODO: atteso \"15/12/2019 - 14/06/2020\" (RT_PERIOD.TXT), "
      "trovato \"15/12/2019 - 13/06/2020\""}},
    {"DetailOfAnUnknownTrain",
     [](const fs::path& copy) {
       auto records = Records(copy / "RT_DTORA.TXT");
       std::string added = records.back();
       // Only RT_DTORA.TXT gets the extra record, so RT_DTORA_TULMA.TXT, left at 1627, is also
       // reported as one short.
       added.replace(4, 10, "9999990000").replace(128, 8, "99999999");
       records.push_back(added);
       StoreRecords(copy / "RT_DTORA.TXT", records);
     },
     {"RT_DTORA.TXT:1628:5: treno 999999 assente da RT_HDORA.TXT",
      "RT_DTORA_TULMA.TXT:1628:1: mancano i record dalla riga 1628, presenti in RT_DTORA.TXT"}},
    {"TruncatedLastLine",
     [](const fs::path& copy) {
       const std::string bytes = Contents(copy / "RT_PERIOD.TXT");
       // Takes off the last CR LF and the 37 characters of the last record, then gives back the
       // first 30. Line end and length are both wrong at column 31.
       Store(copy / "RT_PERIOD.TXT", bytes.substr(0, bytes.size() - 2 - 37 + 30));
     },
     {"RT_PERIOD.TXT:11747:31: ultima riga senza CR LF finale",
      "RT_PERIOD.TXT:11747:31: record di 30 caratteri invece di 37"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSample, ::testing::ValuesIn(kSampleDamages),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Re-encoded by an editor: every header is reported as UTF-8 (the first hundred listed), and
// only that: the lengths in characters are right and the other files find their trains.
TEST_F(SampleCommunication, AUtf8ReEncodedFileIsReportedLineByLine) {
  ASSERT_TRUE(converted_);
  const fs::path copy = Copy("Utf8ReEncodedFile");
  Store(copy / "RT_HDORA.TXT", ReEncodedAsUtf8(Contents(copy / "RT_HDORA.TXT")));
  const CheckRun run = RunCheck(copy);
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> faults = FaultLines(run);
  // A hundred faults are listed and one more line counts the rest: 126 headers less 100 leaves 26.
  ASSERT_EQ(faults.size(), 101U);
  EXPECT_EQ(faults.front(),
            "RT_HDORA.TXT:1:114: testo in UTF-8 invece che in codice 1252 (\"ò\" in 2 byte)");
  for (std::size_t i = 0; i < 100; ++i) {
    EXPECT_TRUE(faults[i].starts_with("RT_HDORA.TXT:" + std::to_string(i + 1) + ":")) << faults[i];
    EXPECT_NE(faults[i].find(": testo in UTF-8 invece che in codice 1252 ("), std::string::npos)
        << faults[i];
  }
  EXPECT_EQ(faults.back(), "RT_HDORA.TXT: altri 26 errori non elencati");
  // The summary lines follow the faults directly; RT_HDORA.TXT has the fourth, and its count
  // includes the faults not listed.
  EXPECT_EQ(run.report[faults.size() + 3], "RT_HDORA.TXT: 126 record, 126 errori");
}

}  // namespace
}  // namespace fenwara
