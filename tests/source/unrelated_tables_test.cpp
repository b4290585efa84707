// The reading of the bundled sample, alone and among hostile neighbours (hostile_neighbours.h):
// the same messages, the same timetable, and the file is asked for exactly the same things,
// which the reader runs tell (each run of the logging reader appends what it was asked).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "source/hostile_neighbours.h"
#include "source/reading_harness.h"
#include "source/timetable_dump.h"
#include "text/cp1252.h"

namespace fenwara {
namespace {

using testing::ScratchDir;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The requests a reading made, one per line; the rows requests, which the side-by-side queries
// make in no fixed order, sorted after the catalog's and the definitions'.
std::vector<std::string> RequestsWithRowsSorted(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  const auto rows = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("rows ", 0) == 0;
  });
  std::sort(rows, lines.end());
  return lines;
}

struct Reading {
  std::unique_ptr<testing::ReadOutcome> outcome;
  std::string readers;  // what the file was asked for
};

Reading Read(const nlohmann::json& description, const ScratchDir& dir, const std::string& name) {
  const auto path = testing::WriteDatabase(description, dir / name);
  jet::EngineOptions options = testing::TestEngineOptions();
  options.readerPath = FENWARA_LOGGING_READER_PATH;
  options.readerStart = jet::ReaderStart::Afresh;  // the stand-in acts per read
  Reading reading;
  reading.outcome = testing::ReadPath(path.string(), options);
  reading.readers = ReadText(path.string() + ".readers");
  return reading;
}

TEST(UnrelatedTables, NeitherTheirNamesNorTheirColumnsNorTheirRowsChangeTheReading) {
  ScratchDir dir;
  const Reading alone = Read(testing::SampleDescription(), dir, "alone.mdb");
  const Reading among = Read(testing::SampleAmongHostileNeighbours(), dir, "among.mdb");

  ASSERT_TRUE(alone.outcome->result.opened);
  EXPECT_TRUE(alone.outcome->result.complete);
  EXPECT_TRUE(alone.outcome->screen.messages.empty());
  EXPECT_EQ(alone.outcome->timetable->Trains().size(), 150u);

  EXPECT_TRUE(among.outcome->result.opened);
  EXPECT_TRUE(among.outcome->result.complete);
  EXPECT_TRUE(among.outcome->screen.messages.empty());
  EXPECT_EQ(among.outcome->screen.statusTexts, alone.outcome->screen.statusTexts);
  EXPECT_EQ(testing::Dump(*among.outcome->timetable), testing::Dump(*alone.outcome->timetable));

  // The catalog's names, then the definitions of every table the queries name, in one reader,
  // then the rows of their named columns, each table's once. The queries are read side by
  // side, so the rows come in no fixed order; the Stazioni read serves two queries.
  const std::vector<std::string> asked = {
      "catalog",
      "columns orario Treni Classifica VettoriCircola Stazioni AssociazioniDr Transiti",
      "rows AssociazioniDr 0 1 2 3 4 5 6 7 8 9 10",
      "rows Classifica 0 1",
      "rows Stazioni 0 1",
      "rows Transiti 0 1 2 3 4 5 6 7 8 9 10",
      "rows Treni 0 1 2 3 4 5 6 7 8 9",
      "rows VettoriCircola 0 1",
      "rows orario 0 1"};
  EXPECT_EQ(RequestsWithRowsSorted(alone.readers), asked);
  EXPECT_EQ(RequestsWithRowsSorted(among.readers), asked);
}

// A table's definition that libmdb cannot read, when no query names the table, is never
// looked at: the old catalog read every definition at open and failed the whole database.
TEST(UnrelatedTables, ADamagedDefinitionOfAnUnnamedTableIsNeverRead) {
  ScratchDir dir;
  nlohmann::json description = testing::SampleDescription();
  description["tables"].push_back(testing::HostileTable("Danneggiata", testing::AllTypes(), 3));
  const auto path = testing::WriteDatabase(description, dir / "damaged.mdb");
  // The last definition page of the file is the added table's: its column count and the
  // column descriptors after it become nonsense.
  std::string bytes = testing::ReadBytes(path);
  constexpr std::size_t kPage = 4096;
  std::size_t definition = 0;
  for (std::size_t page = 3; page * kPage < bytes.size(); ++page) {
    if (bytes[page * kPage] == 0x02 && bytes[page * kPage + 1] == 0x01) {
      definition = page * kPage;
    }
  }
  ASSERT_GT(definition, 0u);
  for (std::size_t i = 8; i < kPage; ++i) {
    bytes[definition + i] = static_cast<char>(0xff);
  }
  testing::WriteBytes(path, bytes);

  jet::CJetEngine engine(testing::TestEngineOptions());
  auto database = engine.OpenDatabase(path.string());
  try {
    database->Prepare(testing::TablePlan({"Danneggiata"}))->OpenResultSet();
    ADD_FAILURE() << "the damaged definition was read";
  } catch (const jet::JetError& error) {
    EXPECT_EQ(error.Description(),
              text::Cp1252FromUtf8(
                  "La tabella «Danneggiata» del file del database è danneggiata o illeggibile."));
  }
  database->Close();

  const auto read = testing::ReadPath(path.string());
  EXPECT_TRUE(read->result.opened);
  EXPECT_TRUE(read->result.complete);
  EXPECT_TRUE(read->screen.messages.empty());
  EXPECT_EQ(read->timetable->Trains().size(), 150u);
}

}  // namespace
}  // namespace fenwara
