// Regression guard: the eight files that the batch converter writes for the bundled sample,
// compared byte for byte with copies kept under tests/cli/golden/.
//
// Those copies were made by the converter and then verified by reading them against the record
// layouts (lengths, prefixes, fields, CR LF, code page 1252 letters); they are not the proof of
// the layouts, which the record tests of tests/output give with lines written by hand. They
// catch any change of a byte in a whole communication. The generation date comes from
// SOURCE_DATE_EPOCH, so the files are the same on any day.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace fenwara {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFiles[] = {"RT_PROTO.TXT",  "RT_CADEN.TXT",       "RT_CALEN.TXT",
                                  "RT_HDORA.TXT",  "RT_DTORA.TXT",       "RT_DTORA_TULMA.TXT",
                                  "RT_PERIOD.TXT", "FoglioRiepilogo.TXT"};

// 2020-06-20, a day after the sample's period.
constexpr const char* kGenerationDay = "1592611200";

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct GoldenCase {
  const char* folder;
  const char* options;
};

// How the case reads in test names and failure messages.
void PrintTo(const GoldenCase& c, std::ostream* os) {
  *os << c.folder;
}

class SampleGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(SampleGolden, EveryFileIsByteForByteAsKept) {
  const fs::path source = fs::path(std::getenv("FENWARA_SOURCE_DIR"));
  const fs::path expected = source / "tests" / "cli" / "golden" / GetParam().folder;
  const fs::path out = fs::temp_directory_path() /
                       ("fenwara-golden-" + std::to_string(::getpid()) + "-" + GetParam().folder);
  fs::remove_all(out);
  const std::string command =
      std::string("SOURCE_DATE_EPOCH=") + kGenerationDay + " " + FENWARA_CLI_PATH + " -q -o '" +
      out.string() + "' " + GetParam().options + " -p Regionale -p 'Regionale Veloce' " +
      "-p Interregionale '" + (source / "samples/tavir-sample.mdb").string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  for (const char* name : kFiles) {
    const std::string want = Bytes(expected / name);
    ASSERT_FALSE(want.empty()) << "missing golden file " << (expected / name);
    const std::string got = Bytes(out / name);
    if (got != want) {
      // Where they part, for a readable failure.
      std::size_t at = 0;
      while (at < got.size() && at < want.size() && got[at] == want[at]) {
        ++at;
      }
      ADD_FAILURE() << name << " differs at byte " << at << " (" << got.size() << " bytes, "
                    << want.size() << " kept)";
    }
  }
  // And the communication passes its own check.
  const int check = std::system(
      (std::string(FENWARA_CLI_PATH) + " --check '" + out.string() + "' > /dev/null").c_str());
  ASSERT_TRUE(WIFEXITED(check));
  EXPECT_EQ(WEXITSTATUS(check), 0);
  fs::remove_all(out);
}

INSTANTIATE_TEST_SUITE_P(Choices, SampleGolden,
                         ::testing::Values(GoldenCase{"passenger-only", ""},
                                           GoldenCase{"all-trains", "--include-non-passenger"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& testCase) {
                           return testCase.param.folder[0] == 'p' ? std::string("PassengerOnly")
                                                                  : std::string("AllTrains");
                         });

}  // namespace
}  // namespace fenwara
