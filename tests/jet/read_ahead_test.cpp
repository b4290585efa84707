#include "jet/read_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <thread>

#include "jet/jet_engine.h"
#include "jet/test_files.h"
#include "text/cp1252.h"

namespace fenwara::jet {
namespace {

using nlohmann::json;
using testing::LiveChildren;
using testing::ScratchDir;
using testing::TablePlan;
using testing::TestEngineOptions;

constexpr int kStopRows = 400;

// Trains looked up in stations, in train order: the shape of the conversion's statements.
CStatementPlan TrainStationsPlan() {
  CStatementPlan plan;
  plan.sql =
      "SELECT Treni.Treno, Stazioni.Nome FROM Treni, Stazioni WHERE Stazioni.Stazione = "
      "Treni.Stazione ORDER BY Treni.Treno";
  plan.from = {{"Treni", {}}, {"Stazioni", {}}};
  plan.select = {{0, "Treno"}, {1, "Nome"}};
  plan.where = {{{1, "Stazione"}, PlanColumn{0, "Stazione"}, {}}};
  plan.orderBy = {{0, "Treno"}};
  return plan;
}

json Fixture(const std::string& format) {
  json stops = json::array();
  for (int i = 0; i < kStopRows; ++i) {
    stops.push_back({i, "fermata numero " + std::to_string(i)});
  }
  return {{"format", format},
          {"tables",
           {{{"name", "Stazioni"},
             {"columns",
              {{{"name", "Stazione"}, {"type", "text"}, {"size", 10}},
               {{"name", "Nome"}, {"type", "text"}, {"size", 40}}}},
             {"rows", {{"S1", "Alfa"}, {"S2", "Beta"}, {"S2", "Beta bis"}, {nullptr, "Nulla"}}}},
            {{"name", "Treni"},
             {"columns",
              {{{"name", "Treno"}, {"type", "long"}},
               {{"name", "Stazione"}, {"type", "text"}, {"size", 10}}}},
             {"rows", {{30, "S2"}, {10, "S1"}, {20, "S9"}, {10, nullptr}, {5, "S2"}}}},
            {{"name", "Fermate"},
             {"columns",
              {{{"name", "Progr"}, {"type", "long"}},
               {{"name", "Nome"}, {"type", "text"}, {"size", 40}}}},
             {"rows", stops}}}}};
}

// What a caller running the plans one after the other meets: each plan's rows, or the failure
// it stopped at and where (preparing or opening), as text.
std::vector<std::string> Transcript(CJetDatabase& database,
                                    const std::vector<const CStatementPlan*>& plans) {
  std::vector<std::string> seen;
  for (const CStatementPlan* plan : plans) {
    std::unique_ptr<CJetStatement> statement;
    try {
      statement = database.Prepare(*plan);
    } catch (const JetError& error) {
      seen.push_back("prepare: " + error.Description());
      break;
    }
    try {
      auto rows = statement->OpenResultSet();
      for (; !rows->IsEOF(); rows->MoveNext()) {
        std::string line;
        for (int n = 0; n < rows->ColumnCount(); ++n) {
          const JetValue value = rows->GetColumn(n);
          line += value.type == JetType::Null   ? std::string("Null")
                  : value.type == JetType::Text ? value.text
                                                : std::to_string(value.integer);
          line += '|';
        }
        seen.push_back(line);
      }
    } catch (const JetError& error) {
      seen.push_back("open: " + error.Description());
      break;
    }
  }
  return seen;
}

// Zeroes the second data page of the table with the most data pages (the stops).
std::string WithAZeroedPageOfTheLargestTable(std::string bytes, const std::string& format) {
  const std::size_t pageSize = format == "jet3" ? 2048 : 4096;
  std::map<std::uint32_t, std::vector<std::size_t>> pagesByOwner;
  for (std::size_t page = 1; page < bytes.size() / pageSize; ++page) {
    const std::size_t at = page * pageSize;
    if (bytes[at] == 1) {
      std::uint32_t owner = 0;
      for (int b = 3; b >= 0; --b) {
        owner =
            owner << 8 | static_cast<unsigned char>(bytes[at + 4 + static_cast<std::size_t>(b)]);
      }
      pagesByOwner[owner].push_back(page);
    }
  }
  const std::vector<std::size_t>* largest = nullptr;
  for (const auto& [owner, pages] : pagesByOwner) {
    if (largest == nullptr || pages.size() > largest->size()) {
      largest = &pages;
    }
  }
  EXPECT_TRUE(largest != nullptr && largest->size() >= 2);
  if (largest != nullptr && largest->size() >= 2) {
    bytes.replace((*largest)[1] * pageSize, pageSize, pageSize, '\0');
  }
  return bytes;
}

struct SequenceCase {
  const char* name;
  // The plans in the caller's order; the file may be damaged.
  std::vector<CStatementPlan> plans;
  bool zeroAStopsPage = false;
  // The last line of the transcript, or empty when every plan gives its rows.
  std::string endsWith;
};

class ReadAheadTest : public ::testing::TestWithParam<const char*> {
 protected:
  std::string Database(bool damaged) {
    const auto sound = testing::WriteDatabase(Fixture(GetParam()), m_dir / "sound.mdb");
    if (!damaged) {
      return sound.string();
    }
    const auto path = m_dir / "damaged.mdb";
    testing::WriteBytes(path,
                        WithAZeroedPageOfTheLargestTable(testing::ReadBytes(sound), GetParam()));
    return path.string();
  }

  ScratchDir m_dir;
};

// Read ahead or not, the caller meets the same rows in the same order, and the same failure at
// the same plan and the same moment.
TEST_P(ReadAheadTest, TheCallerMeetsWhatRunningThePlansItselfWouldMeet) {
  const std::vector<SequenceCase> cases = {
      {"every plan reads",
       {TablePlan({"Stazioni"}), TrainStationsPlan(),
        TablePlan({"Fermate", {"Nome"}, {}, {"Progr"}})},
       false,
       ""},
      {"a missing table",
       {TablePlan({"Stazioni"}), TablePlan({"Orario", {"ValidoDa"}}), TrainStationsPlan()},
       false,
       "prepare: " + text::Cp1252FromUtf8("La tabella «Orario» non esiste nel database.")},
      {"a missing column",
       {TrainStationsPlan(), TablePlan({"Treni", {"Categoria"}}), TablePlan({"Stazioni"})},
       false,
       "prepare: "},
      {"a damaged table",
       {TablePlan({"Stazioni"}), TablePlan({"Fermate", {"Progr", "Nome"}}), TrainStationsPlan()},
       true,
       "open: "},
      // The later plan breaks down too, on its own thread: the caller never meets it.
      {"a missing table before a damaged one",
       {TablePlan({"Stazioni"}), TablePlan({"Orario", {"ValidoDa"}}),
        TablePlan({"Fermate", {"Progr", "Nome"}})},
       true,
       "prepare: " + text::Cp1252FromUtf8("La tabella «Orario» non esiste nel database.")},
  };
  for (const SequenceCase& test : cases) {
    std::vector<const CStatementPlan*> plans;
    for (const CStatementPlan& plan : test.plans) {
      plans.push_back(&plan);
    }
    const std::string path = Database(test.zeroAStopsPage);
    CJetEngine engine(TestEngineOptions());
    auto direct = engine.OpenDatabase(path);
    const std::vector<std::string> expected = Transcript(*direct, plans);
    direct->Close();
    auto ahead = engine.OpenDatabase(path);
    ahead->ReadAhead(plans);
    EXPECT_EQ(Transcript(*ahead, plans), expected) << test.name;
    ahead->Close();

    ASSERT_FALSE(expected.empty()) << test.name;
    EXPECT_EQ(expected.back().rfind(test.endsWith, 0), 0u) << test.name << ": " << expected.back();
    if (test.endsWith.empty()) {
      EXPECT_EQ(expected.back().rfind("prepare: ", 0), std::string::npos) << test.name;
      EXPECT_EQ(expected.back().rfind("open: ", 0), std::string::npos) << test.name;
    }
    EXPECT_EQ(LiveChildren(), 0) << test.name;
  }
}

// The conversion's shape: a key with two matches gives two rows, Null and unmatched keys none.
TEST_P(ReadAheadTest, LookupsAndOrderAreThoseOfTheDirectRun) {
  const CStatementPlan plan = TrainStationsPlan();
  CJetEngine engine(TestEngineOptions());
  auto database = engine.OpenDatabase(Database(false));
  database->ReadAhead({&plan});
  EXPECT_EQ(
      Transcript(*database, {&plan}),
      (std::vector<std::string>{"5|Beta|", "5|Beta bis|", "10|Alfa|", "30|Beta|", "30|Beta bis|"}));
}

// A plan the sequence does not hold, or one taken twice, is run by the caller after the
// sequence ends; the rows are the same.
TEST_P(ReadAheadTest, PlansOutsideTheSequenceOrAskedAgainStillRead) {
  const CStatementPlan stations = TablePlan({"Stazioni", {"Nome"}});
  const CStatementPlan trains = TrainStationsPlan();
  CJetEngine engine(TestEngineOptions());
  auto database = engine.OpenDatabase(Database(false));
  database->ReadAhead({&trains});
  const std::vector<std::string> outside = Transcript(*database, {&stations});
  EXPECT_EQ(outside, (std::vector<std::string>{"Alfa|", "Beta|", "Beta bis|", "Nulla|"}));
  const std::vector<std::string> first = Transcript(*database, {&trains});
  EXPECT_EQ(Transcript(*database, {&trains}), first);
  EXPECT_EQ(first.size(), 5u);
}

// Closing the database while a later plan's reader still runs stops that reader: closing
// returns, and no reader is left behind.
TEST_P(ReadAheadTest, ClosingStopsAReaderThatWouldNeverFinish) {
  EngineOptions options = TestEngineOptions();
  options.readerPath = FENWARA_HANGING_READER_PATH;
  options.readerStart = jet::ReaderStart::Afresh;  // the stand-in acts per read
  options.stallLimit = std::chrono::hours(1);
  options.idleLimit = std::chrono::hours(1);
  const CStatementPlan stations = TablePlan({"Stazioni"});
  CJetEngine engine(options);
  auto database = engine.OpenDatabase(Database(false));
  database->ReadAhead({&stations});
  auto statement = database->Prepare(stations);  // the definition reads; the rows never come
  database->Close();
  EXPECT_EQ(LiveChildren(), 0);
  EXPECT_THROW(statement->OpenResultSet(), JetError);
}

// The plans are read side by side: a later plan's rows come while an earlier plan's reader
// still runs (here one that never ends), and closing the database stops that reader.
TEST_P(ReadAheadTest, ALaterPlanIsNotHeldUpByAnEarlierOne) {
  ScratchDir dir;
  const auto standIn = dir / "serving-reader-spin";
  std::filesystem::create_symlink(FENWARA_SERVING_READER_PATH, standIn);
  EngineOptions options = TestEngineOptions();
  options.readerPath = standIn;
  options.stallLimit = std::chrono::hours(1);
  options.idleLimit = std::chrono::hours(1);
  const CStatementPlan stops = TablePlan({"Fermate", {"Progr", "Nome"}});
  const CStatementPlan stations = TablePlan({"Stazioni", {"Nome"}});
  CJetEngine engine(options);
  auto database = engine.OpenDatabase(Database(false));
  database->ReadAhead({&stops, &stations});
  auto later = std::async(std::launch::async, [&] { return Transcript(*database, {&stations}); });
  // Not a measure of speed: without the side-by-side reading the rows would never come.
  const bool came = later.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
  EXPECT_TRUE(came);
  database->Close();
  if (came) {
    EXPECT_EQ(later.get(), (std::vector<std::string>{"Alfa|", "Beta|", "Beta bis|", "Nulla|"}));
  }
  EXPECT_EQ(LiveChildren(), 0);
}

// A desktop program serves its windows from the engine's wait: only ever on its own thread.
TEST_P(ReadAheadTest, TheCallersWaitIsServedOnTheCallersThread) {
  EngineOptions options = TestEngineOptions();
  options.readerPath = FENWARA_SLOW_READER_PATH;
  options.readerStart = jet::ReaderStart::Afresh;  // the stand-in acts per read
  std::atomic<int> served{0};
  std::atomic<int> servedElsewhere{0};
  const std::thread::id caller = std::this_thread::get_id();
  options.whileReading = [&] {
    ++served;
    if (std::this_thread::get_id() != caller) {
      ++servedElsewhere;
    }
  };
  const CStatementPlan trains = TrainStationsPlan();
  CJetEngine engine(options);
  auto database = engine.OpenDatabase(Database(false));
  database->ReadAhead({&trains});
  EXPECT_EQ(Transcript(*database, {&trains}).size(), 5u);
  EXPECT_GT(served.load(), 0);
  EXPECT_EQ(servedElsewhere.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, ReadAheadTest, ::testing::Values("jet3", "jet4"));

}  // namespace
}  // namespace fenwara::jet
