#include "jet/reader_server.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "jet/damage_texts.h"
#include "jet/jet_engine.h"
#include "jet/test_files.h"
#include "text/cp1252.h"

namespace fenwara::jet {
namespace {

using nlohmann::json;
using testing::LiveChildren;
using testing::ResultRows;
using testing::ScratchDir;
using testing::TablePlan;
using testing::TestEngineOptions;

json Fixture() {
  return {{"format", "jet4"},
          {"tables",
           {{{"name", "Stazioni"},
             {"columns",
              {{{"name", "Stazione"}, {"type", "text"}, {"size", 10}},
               {{"name", "Nome"}, {"type", "text"}, {"size", 40}}}},
             {"rows", json::array({json::array({"S1", "Alfa"}), json::array({"S2", "Beta"})})}},
            {{"name", "Fermate"},
             {"columns", {{{"name", "Progr"}, {"type", "long"}}}},
             {"rows", json::array({json::array({1}), json::array({2})})}}}}};
}

std::vector<std::string> Names(CJetDatabase& database) {
  std::vector<std::string> names;
  for (const std::vector<JetValue>& row : ResultRows(database, TablePlan({"Stazioni", {"Nome"}}))) {
    names.push_back(row[0].text);
  }
  return names;
}

// The ids of this test's child processes.
std::vector<pid_t> Children() {
  std::vector<pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream status(entry.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      if (line == "PPid:\t" + std::to_string(::getpid())) {
        children.push_back(std::stoi(entry.path().filename().string()));
      }
    }
  }
  return children;
}

// The stand-in reader under a name that says how it breaks down.
std::filesystem::path StandIn(const ScratchDir& dir, const std::string& breakdown) {
  const auto path = dir / ("serving-reader-" + breakdown);
  std::filesystem::create_symlink(FENWARA_SERVING_READER_PATH, path);
  return path;
}

// A read whose process crashes or hangs fails alone: the table is named as unreadable, the
// reads before and after it are served, and closing the database leaves no process behind.
TEST(ReaderServer, AReadThatBreaksDownFailsAloneAndTheNextReadsAreServed) {
  ScratchDir dir;
  const auto file = testing::WriteDatabase(Fixture(), dir / "fixture.mdb");
  for (const std::string breakdown : {"crash", "spin"}) {
    SCOPED_TRACE(breakdown);
    EngineOptions options = TestEngineOptions();
    options.readerPath = StandIn(dir, breakdown);
    options.stallLimit = std::chrono::milliseconds(500);
    CJetEngine engine(options);
    auto database = engine.OpenDatabase(file.string());
    EXPECT_EQ(Names(*database), (std::vector<std::string>{"Alfa", "Beta"}));
    const std::vector<pid_t> server = Children();
    ASSERT_EQ(server.size(), 1u);
    try {
      ResultRows(*database, TablePlan({"Fermate"}));
      ADD_FAILURE() << "the rows of Fermate were read";
    } catch (const JetError& error) {
      EXPECT_EQ(error.Description(), texts::TableDamage("Fermate", {}));
    }
    EXPECT_EQ(Names(*database), (std::vector<std::string>{"Alfa", "Beta"}));
    EXPECT_EQ(Children(), server);  // the same server: only the read's own process ended
    database.reset();
    EXPECT_EQ(LiveChildren(), 0);
  }
}

// A server that went away is started again for the next read.
TEST(ReaderServer, AServerThatWentAwayIsStartedAgain) {
  ScratchDir dir;
  const auto file = testing::WriteDatabase(Fixture(), dir / "fixture.mdb");
  CJetEngine engine(TestEngineOptions());
  auto database = engine.OpenDatabase(file.string());
  EXPECT_EQ(Names(*database), (std::vector<std::string>{"Alfa", "Beta"}));
  const std::vector<pid_t> server = Children();
  ASSERT_EQ(server.size(), 1u);
  ASSERT_EQ(::kill(server[0], SIGKILL), 0);
  EXPECT_EQ(Names(*database), (std::vector<std::string>{"Alfa", "Beta"}));
  EXPECT_EQ(Children().size(), 1u);
  database.reset();
  EXPECT_EQ(LiveChildren(), 0);
}

}  // namespace
}  // namespace fenwara::jet
