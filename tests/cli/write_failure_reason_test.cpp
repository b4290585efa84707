// The bundled sample through the real batch converter into folders where one of the files
// cannot be made: the writers' message, then the reason the system gave, in Italian.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

namespace fenwara {
namespace {

namespace fs = std::filesystem;

// One way of making a single output name impossible to write, with the reason the converter must
// then report.
struct RefusedFileCase {
  const char* name;
  const char* file;
  std::function<void(const fs::path&)> refuse;  // makes the file's name refuse it
  const char* reason;
  // Permission bits do not hold root back, so a case that relies on them is skipped when the tests
  // run as root.
  bool refusedOnlyToOthersThanRoot;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in place of a dump of
// the struct's bytes.
void PrintTo(const RefusedFileCase& c, std::ostream* os) {
  *os << c.name;
}

class WriteFailureReasonTest : public ::testing::TestWithParam<RefusedFileCase> {
 protected:
  // The process number and the case name keep test processes running at the same time apart;
  // clearing first drops what an earlier run left under the same name.
  void SetUp() override {
    m_folder = fs::temp_directory_path() /
               ("fenwara-reason-" + std::to_string(getpid()) + "-" + GetParam().name);
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
  }
  void TearDown() override { fs::remove_all(m_folder); }

  fs::path m_folder;
};

TEST_P(WriteFailureReasonTest, TheWritersMessageIsFollowedByTheReason) {
  if (GetParam().refusedOnlyToOthersThanRoot && ::geteuid() == 0) {
    GTEST_SKIP() << "root writes any file";
  }
  const fs::path refused = m_folder / GetParam().file;
  GetParam().refuse(refused);
  // The log lies beside the output folder, not in it, so the converter meets a folder holding the
  // refused entry alone.
  const fs::path log = m_folder.parent_path() / (m_folder.filename().string() + ".log");
  const std::string sample =
      std::string(std::getenv("FENWARA_SOURCE_DIR")) + "/samples/tavir-sample.mdb";
  const std::string command = std::string(FENWARA_CLI_PATH) + " -q -o '" + m_folder.string() +
                              "' --include-non-passenger '" + sample + "' 2>'" + log.string() + "'";
  const int status = std::system(command.c_str());
  std::stringstream err;
  err << std::ifstream(log).rdbuf();
  fs::remove(log);

  // A converter ended by a signal counts as -1, so a crash cannot pass for the orderly exit code
  // 1.
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  // Each line of a message carries the program's prefix, its empty line too, and the reason
  // follows the path as a line of its own.
  const std::string expected =
      "fenwara-cli: errore: Impossibile creare\n"
      "fenwara-cli: errore:\n"
      "fenwara-cli: errore: " +
      refused.string() +
      "\n"
      "fenwara-cli: errore: motivo: " +
      GetParam().reason + "\n";
  EXPECT_NE(err.str().find(expected), std::string::npos) << err.str();
}

void MakeFolder(const fs::path& path) {
  fs::create_directory(path);
}

// Anyone may write to /dev/null, so the refusal must come from the name being a link and not from
// its target.
void MakeLink(const fs::path& path) {
  fs::create_symlink("/dev/null", path);
}

// The file is filled before its permissions are narrowed; the other way round, this function could
// not write it either.
void MakeReadOnlyFile(const fs::path& path) {
  std::ofstream(path) << "0163\r\n";
  fs::permissions(path, fs::perms::owner_read);
}

INSTANTIATE_TEST_SUITE_P(
    RefusedFiles, WriteFailureReasonTest,
    ::testing::Values(RefusedFileCase{"NameThatIsAFolder", "RT_HDORA.TXT", MakeFolder,
                                      "il nome è quello di una cartella", false},
                      RefusedFileCase{"NameThatIsALink", "RT_PROTO.TXT", MakeLink,
                                      "il nome è un collegamento simbolico", false},
                      RefusedFileCase{"ReadOnlyFile", "RT_PERIOD.TXT", MakeReadOnlyFile,
                                      "permesso negato", true}),
    [](const ::testing::TestParamInfo<RefusedFileCase>& testCase) {
      // Used as part of the test's name, so it may hold letters and digits but no spaces.
      return std::string(testCase.param.name);
    });

}  // namespace
}  // namespace fenwara
