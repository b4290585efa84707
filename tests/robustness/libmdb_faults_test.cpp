// Files on which libmdb itself crashes, loops or leaks, found by fuzzing the reader: the
// engine, which reads only in child processes, answers each with a description.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "jet/jet_engine.h"
#include "jet/test_files.h"

namespace fenwara::jet {
namespace {

namespace fs = std::filesystem;

TEST(LibmdbFaults, EachIsAnsweredWithADescriptionAndNoReaderIsLeft) {
  const fs::path folder = fs::path(std::getenv("FENWARA_SOURCE_DIR")) / "fuzz" / "corpus" / "cli";
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    ++files;
    const auto start = testing::ReadersProcessorTime();
    std::string description;
    CJetEngine engine(testing::TestEngineOptions());
    try {
      auto database = engine.OpenDatabase(entry.path().string());
      for (const std::string& table : database->TableNames()) {
        auto rows = database->Prepare(testing::TablePlan({table}))->OpenResultSet();
        while (!rows->IsEOF()) {
          rows->MoveNext();
        }
      }
    } catch (const JetError& error) {
      description = error.Description();
    }
    EXPECT_FALSE(description.empty()) << entry.path().filename();
    // The readers' processor time: the watchdog's stall limit and a margin for the sanitizer
    // build.
    EXPECT_LT(testing::ReadersProcessorTime() - start, std::chrono::seconds(40))
        << entry.path().filename();
    engine.Shutdown();
    EXPECT_EQ(testing::LiveChildren(), 0);
  }
  EXPECT_GE(files, 3);
}

}  // namespace
}  // namespace fenwara::jet
