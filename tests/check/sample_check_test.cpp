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
  int status = -1;
  std::vector<std::string> report;
};

// fenwara-cli --check on a folder, the report read back as UTF-8.
CheckRun RunCheck(const fs::path& folder) {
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
  if (run.report.size() < 9) {
    return run.report;
  }
  return {run.report.begin(), run.report.end() - 9};
}

class SampleCommunication : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new fs::path(fs::temp_directory_path() /
                         ("fenwara-check-sample-" + std::to_string(getpid())));
    fs::remove_all(*root_);
    fs::create_directories(*root_ / "sample");
    const std::string sample =
        std::string(std::getenv("FENWARA_SOURCE_DIR")) + "/samples/tavir-sample.mdb";
    const std::string command =
        std::string(FENWARA_CLI_PATH) + " -q -o '" + (*root_ / "sample").string() +
        "' -p Regionale -p 'Regionale Veloce' -p Interregionale '" + sample + "'";
    const int status = std::system(command.c_str());
    converted_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  static void TearDownTestSuite() {
    fs::remove_all(*root_);
    delete root_;
  }

  // A copy of the sample's communication to damage.
  static fs::path Copy(const std::string& name) {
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

}  // namespace
}  // namespace fenwara
