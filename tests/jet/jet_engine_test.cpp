/*
 * Runs the engine from opening a file, through prepared plans, to the values of result sets, on
 * files made by Access, on fixtures written in both Jet3 and Jet4, and on damaged files. The file
 * is read by a child process, so many tests also count live children: one while a database is
 * open, none once it is gone or was refused. Most row checks go through a helper that reads each
 * result twice and compares the readings. Options set the reader's program and its stall and
 * memory limits for one engine, so tests of those limits make their own. Expected texts with
 * accents are converted to code page 1252, the form in which the engine gives them.
 */
#include "jet/jet_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

#include "jet/test_files.h"
#include "text/cp1252.h"

namespace fenwara::jet {
namespace {

using nlohmann::json;
using testing::AccessSamples;
using testing::LiveChildren;
using testing::ScratchDir;
using testing::TablePlan;
using testing::TestEngineOptions;
using text::Cp1252FromUtf8;

// Compares the members the type does not use as well. The real numbers are compared by their
// bytes, so a NaN equals itself and 0.0 differs from -0.0, which == would judge the other way.
bool SameValue(const JetValue& a, const JetValue& b) {
  return a.type == b.type && a.integer == b.integer && a.text == b.text &&
         std::memcmp(&a.real, &b.real, sizeof a.real) == 0;
}

// Every row of a query, each value with its tag. The rows are read twice, as an extraction
// step does (the second time after MoveFirst, from the rows the first pass kept), and both
// readings must agree value for value.
std::vector<std::vector<JetValue>> AllRows(CJetDatabase& database, const CStatementPlan& plan) {
  const std::string& sql = plan.sql;
  auto statement = database.Prepare(plan);
  auto rows = statement->OpenResultSet();
  std::vector<std::vector<JetValue>> passes[2];
  for (auto& result : passes) {
    for (; !rows->IsEOF(); rows->MoveNext()) {
      std::vector<JetValue>& row = result.emplace_back();
      for (int n = 0; n < rows->ColumnCount(); ++n) {
        row.push_back(rows->GetColumn(n));
      }
    }
    // After the first pass this leads to the second one; without it the second loop would find the
    // end at once and collect nothing.
    rows->MoveFirst();
  }
  EXPECT_EQ(passes[0].size(), passes[1].size()) << sql;
  // Goes to the shorter of the two lengths: a differing row count has been reported above, and the
  // comparison must not run past either reading.
  for (std::size_t r = 0; r < std::min(passes[0].size(), passes[1].size()); ++r) {
    for (std::size_t n = 0; n < passes[0][r].size(); ++n) {
      EXPECT_TRUE(SameValue(passes[0][r][n], passes[1][r][n]))
          << sql << ": row " << r << " column " << n;
    }
  }
  // The second reading is returned, so the tests that use this helper check their expected values
  // against the kept rows.
  return passes[1];
}

// The first column of each row. A value of another type, null included, shows up as a marker, so
// it cannot pass for an empty text.
std::vector<std::string> Texts(CJetDatabase& database, const CStatementPlan& plan) {
  std::vector<std::string> texts;
  for (const auto& row : AllRows(database, plan)) {
    texts.push_back(row.at(0).type == JetType::Text ? row.at(0).text : "<not text>");
  }
  return texts;
}

// Gives the description of a refused opening. A file that opens gives a marker that matches no
// expected description, so the caller's comparison fails; the database itself is dropped at once.
std::string OpenError(CJetEngine& engine, const std::string& path) {
  try {
    engine.OpenDatabase(path);
  } catch (const JetError& error) {
    return error.Description();
  }
  return "<opened>";
}

// --- Files made by Microsoft Access ---------------------------------------------------------

class AccessSampleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AccessSampleTest, EveryColumnKeepsItsJetType) {
  CJetEngine engine(TestEngineOptions());
  auto database = engine.OpenDatabase((AccessSamples() / GetParam()).string());
  // The four tables of the user; system tables such as MSysObjects are not listed.
  EXPECT_EQ(database->TableNames(),
            (std::vector<std::string>{"Table1", "Table2", "Table3", "Table4"}));
  // The stored text is "abcdefg", so finding the row with capitals also relies on comparisons
  // ignoring letter case.
  const auto rows = AllRows(
      *database,
      TablePlan({"Table1", {"A", "B", "C", "D", "E", "F", "G", "H", "I"}, {"A", "ABCDEFG"}}));
  ASSERT_EQ(rows.size(), 1u);
  const std::vector<JetValue>& row = rows[0];
  const JetType expected[] = {JetType::Text,    JetType::Text,     JetType::Byte,
                              JetType::Integer, JetType::Long,     JetType::Double,
                              JetType::Date,    JetType::Currency, JetType::Boolean};
  for (std::size_t n = 0; n < row.size(); ++n) {
    EXPECT_EQ(row[n].type, expected[n]) << "column " << n;
  }
  EXPECT_EQ(row[0].text, "abcdefg");
  EXPECT_EQ(row[1].text, "hijklmnop");
  EXPECT_EQ(row[2].integer, 2);
  EXPECT_EQ(row[3].integer, 222);
  EXPECT_EQ(row[4].integer, 333333333);
  EXPECT_DOUBLE_EQ(row[5].real, 444.555);
  EXPECT_DOUBLE_EQ(row[6].real, 27293.0);  // 21 September 1974
  EXPECT_EQ(row[7].integer, 35000);        // 3.5000 in ten-thousandths
  // True arrives as 1, not as the -1 that Access itself uses.
  EXPECT_EQ(row[8].integer, 1);
  // While the database is open, the reader server alone waits for the next read.
  EXPECT_EQ(LiveChildren(), 1);
  // Destroying the database is enough to end its reader, although the engine is still alive.
  database.reset();
  EXPECT_EQ(LiveChildren(), 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, AccessSampleTest,
                         ::testing::Values("access97-types.mdb", "access2003-types.mdb",
                                           "access2007-types.accdb"));

// --- Fixture files, Jet3 and Jet4 -----------------------------------------------------------

class FixtureTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Writes the tables in the format of the test's parameter and opens the file. The file name is
  // fixed, so a second call in the same test would write over the file of a database still in use.
  std::unique_ptr<CJetDatabase> Open(const json& tables) {
    const json description = {{"format", GetParam()}, {"tables", tables}};
    const auto path = testing::WriteDatabase(description, m_dir / "fixture.mdb");
    return m_engine.OpenDatabase(path.string());
  }

  // Declared before the engine, so destroyed after it: the folder with the file stays until the
  // engine is gone.
  ScratchDir m_dir;
  CJetEngine m_engine{TestEngineOptions()};
};

TEST_P(FixtureTest, ValuesArriveWithTheirTagsAndNullsAsNull) {
  const json columns = json::array({
      {{"name", "L"}, {"type", "long"}},
      {{"name", "I"}, {"type", "integer"}},
      {{"name", "B"}, {"type", "byte"}},
      {{"name", "T"}, {"type", "text"}, {"size", 50}},
      {{"name", "M"}, {"type", "memo"}},
      {{"name", "D"}, {"type", "datetime"}},
      {{"name", "F"}, {"type", "double"}},
      {{"name", "S"}, {"type", "single"}},
      {{"name", "C"}, {"type", "currency"}},
      {{"name", "Y"}, {"type", "boolean"}},
  });
  auto database = Open(json::array(
      {{{"name", "Values"},
        {"columns", columns},
        {"rows", json::array({
                     {-7, -300, 200, "x", "memo", "2020-02-29T12:00:00", 0.5, 1.5, 2.25, true},
                     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, false},
                 })}}}));
  // A plan that names no columns gives all of them in the order of the table, which the tags below
  // rely on.
  const auto rows = AllRows(*database, TablePlan({"Values"}));
  ASSERT_EQ(rows.size(), 2u);
  const JetType tags[] = {JetType::Long,     JetType::Integer, JetType::Byte,   JetType::Text,
                          JetType::Text,     JetType::Date,    JetType::Double, JetType::Single,
                          JetType::Currency, JetType::Boolean};
  for (std::size_t n = 0; n < 10; ++n) {
    EXPECT_EQ(rows[0][n].type, tags[n]) << "column " << n;
    // A yes/no column has no null in Jet, so the otherwise empty row still gives a Boolean there,
    // and its value is false.
    EXPECT_EQ(rows[1][n].type, n == 9 ? JetType::Boolean : JetType::Null) << "column " << n;
  }
  EXPECT_EQ(rows[0][0].integer, -7);
  EXPECT_EQ(rows[0][1].integer, -300);
  // 200 does not fit a signed byte; read as one it would come out as -56.
  EXPECT_EQ(rows[0][2].integer, 200);
  EXPECT_EQ(rows[0][3].text, "x");
  EXPECT_EQ(rows[0][4].text, "memo");
  // Dates are days counted from 30 December 1899, with the time as a fraction of a day: noon adds
  // 0.5.
  EXPECT_DOUBLE_EQ(rows[0][5].real, 43890.5);  // 29 February 2020, noon
  EXPECT_DOUBLE_EQ(rows[0][6].real, 0.5);
  EXPECT_DOUBLE_EQ(rows[0][7].real, 1.5);
  // Currency is kept as a whole number of ten-thousandths: 2.25 × 10000 = 22500.
  EXPECT_EQ(rows[0][8].integer, 22500);
  EXPECT_EQ(rows[0][9].integer, 1);
  EXPECT_EQ(rows[1][9].integer, 0);
}

TEST_P(FixtureTest, TextsBecomeCodePage1252AndStopAtANul) {
  // 9001 characters, more than a page of either format holds, so the memo must be put together
  // from several pages. The è in the middle is two bytes in UTF-8 and one in the expected text.
  const std::string longMemo = std::string(3000, 'a') + "è" + std::string(6000, 'z');
  // Jet3 stores code page bytes, so only Jet4 can hold a character the code page lacks.
  const bool jet4 = std::string(GetParam()) == "jet4";
  auto database = Open(json::array(
      {{{"name", "Texts"},
        {"columns", json::array({{{"name", "K"}, {"type", "long"}},
                                 {{"name", "T"}, {"type", "text"}, {"size", 100}},
                                 {{"name", "M"}, {"type", "memo"}}})},
        {"rows", json::array({{1, "città €", "Perché"},
                              {2, jet4 ? "Ωmega" : "?mega", longMemo},
                              {3, std::string("ab\0cd", 5), std::string("x\0y", 3)}})}}}));
  const auto rows = AllRows(*database, TablePlan({"Texts", {"T", "M"}, {}, {"K"}}));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0].text, Cp1252FromUtf8("città €"));
  EXPECT_EQ(rows[0][1].text, Cp1252FromUtf8("Perché"));
  // The same result by two ways: from Jet4 the letter Ω is replaced while reading, while the Jet3
  // file already holds the question mark.
  EXPECT_EQ(rows[1][0].text, "?mega");
  EXPECT_EQ(rows[1][1].text, Cp1252FromUtf8(longMemo));
  // The rows were given with explicit lengths, 5 and 3, so the NUL and what follows it do reach
  // the file; the reading stops there.
  EXPECT_EQ(rows[2][0].text, "ab");
  EXPECT_EQ(rows[2][1].text, "x");
}

// By bytes "ZX" would sort before "zq"; without regard to case it comes last, since q precedes x,
// and "zqa" follows the three spellings of "zq" as the longer text.
TEST_P(FixtureTest, TextEqualityAndOrderIgnoreLetterCaseButNotAccents) {
  const json text = {{"type", "text"}, {"size", 20}};
  auto database = Open(json::array(
      {{{"name", "Codes"},
        {"columns", json::array({{{"name", "K"}, {"type", "long"}},
                                 {{"name", "dr"}, {"type", "text"}, {"size", 20}}})},
        {"rows", json::array({{1, "ZQ"}, {2, "zq"}, {3, "Zq"}, {4, "ZX"}, {5, "zqa"}})}},
       {{"name", "Places"},
        {"columns", json::array({{{"name", "Code"}, {"type", "text"}, {"size", 20}},
                                 {{"name", "Name"}, {"type", "text"}, {"size", 20}}})},
        {"rows",
         json::array({{"ROMA", "upper"}, {"CITTÀ", "accented upper"}, {"citta", "plain"}})}},
       {{"name", "Visits"},
        {"columns", json::array({{{"name", "Place"}, {"type", "text"}, {"size", 20}}})},
        {"rows", json::array({{"roma"}, {"città"}, {"Roma"}})}}}));

  // Equality is on the whole text: rows 1, 2 and 3 match in their storage order, while "zqa" in
  // row 5 only begins the same way.
  const auto zq = AllRows(*database, TablePlan({"Codes", {"K"}, {"dr", "ZQ"}}));
  ASSERT_EQ(zq.size(), 3u);
  EXPECT_EQ(zq[0][0].integer, 1);
  EXPECT_EQ(zq[1][0].integer, 2);
  EXPECT_EQ(zq[2][0].integer, 3);

  // "roma" and "Roma" both find ROMA and "città" finds CITTÀ. If accents were ignored, "citta"
  // would match too and "plain" would appear in the list.
  EXPECT_EQ(Texts(*database,
                  {.sql = "SELECT Places.Name FROM Visits, Places WHERE Places.Code = Visits.Place",
                   .from = {{"Visits", {}}, {"Places", {}}},
                   .select = {{1, "Name"}},
                   .where = {{{1, "Code"}, PlanColumn{0, "Place"}, {}}}}),
            (std::vector<std::string>{"upper", "accented upper", "upper"}));
  // Ties under the case-blind order keep the storage order: ZQ, zq, Zq.
  EXPECT_EQ(Texts(*database, TablePlan({"Codes", {"dr"}, {}, {"dr"}})),
            (std::vector<std::string>{"ZQ", "zq", "Zq", "zqa", "ZX"}));
}

TEST_P(FixtureTest, RowsComeInStorageOrderOfTheFromListTables) {
  auto database = Open(
      json::array({{{"name", "Outer"},
                    {"columns", json::array({{{"name", "Name"}, {"type", "text"}, {"size", 20}},
                                             {{"name", "Key"}, {"type", "long"}}})},
                    {"rows", json::array({{"c", 2}, {"a", 1}, {"b", 2}})}},
                   {{"name", "Inner"},
                    {"columns", json::array({{{"name", "Key"}, {"type", "long"}},
                                             {{"name", "Tag"}, {"type", "text"}, {"size", 20}}})},
                    {"rows", json::array({{2, "y"}, {1, "x"}, {2, "w"}})}}}));
  EXPECT_EQ(Texts(*database, TablePlan({"Outer", {"Name"}})),
            (std::vector<std::string>{"c", "a", "b"}));
  // The first table's order leads, then the looked-up one's.
  EXPECT_EQ(
      Texts(*database, {.sql = "SELECT Inner.Tag FROM Inner, Outer WHERE Outer.Key = Inner.Key",
                        .from = {{"Inner", {}}, {"Outer", {}}},
                        .select = {{0, "Tag"}},
                        .where = {{{1, "Key"}, PlanColumn{0, "Key"}, {}}}}),
      (std::vector<std::string>{"y", "y", "x", "w", "w"}));
  // c has key 2 and meets y, then w; a has key 1 and meets x; b has key 2 and meets y and w again.
  // The condition names the tables in the opposite order from before, which must not matter.
  EXPECT_EQ(
      Texts(*database, {.sql = "SELECT Inner.Tag FROM Outer, Inner WHERE Outer.Key = Inner.Key",
                        .from = {{"Outer", {}}, {"Inner", {}}},
                        .select = {{1, "Tag"}},
                        .where = {{{0, "Key"}, PlanColumn{1, "Key"}, {}}}}),
      (std::vector<std::string>{"y", "w", "x", "y", "w"}));
}

// The rows come as from a stable sort: keys compared ignoring letter case, ties in the storage
// order of the first table, then of the joined one.
TEST_P(FixtureTest, AnOrderKeepsTheCaseBlindOrderAndTheStorageOrderOfTies) {
  auto database = Open(
      json::array({{{"name", "Legs"},
                    {"columns", json::array({{{"name", "Train"}, {"type", "long"}},
                                             {{"name", "Origin"}, {"type", "text"}, {"size", 20}},
                                             {{"name", "Code"}, {"type", "text"}, {"size", 20}},
                                             {{"name", "Tag"}, {"type", "text"}, {"size", 20}}})},
                    {"rows", json::array({{2, "b", "X", "t1"},
                                          {1, "B", "Y", "t2"},
                                          {1, "a", "X", "t3"},
                                          {1, "b", "X", "t4"},
                                          {1, "A", "Y", "t5"}})}},
                   {{"name", "Names"},
                    {"columns", json::array({{{"name", "Code"}, {"type", "text"}, {"size", 20}},
                                             {{"name", "Name"}, {"type", "text"}, {"size", 20}}})},
                    {"rows", json::array({{"x", "n1"}, {"Y", "n2"}, {"X", "n3"}})}}}));
  // No column of Names is in the order, so where a leg has two matching names, their own storage
  // order decides.
  const CStatementPlan plan{
      .sql =
          "SELECT Legs.Tag, Names.Name FROM Legs, Names WHERE Names.Code = Legs.Code"
          " ORDER BY Legs.Train, Legs.Origin",
      .from = {{"Legs", {}}, {"Names", {}}},
      .select = {{0, "Tag"}, {1, "Name"}},
      .where = {{{1, "Code"}, PlanColumn{0, "Code"}, {}}},
      .orderBy = {{0, "Train"}, {0, "Origin"}}};
  // Train 1 comes first: origin "a" holds t3 and t5, then "b" holds t2 and t4, stored in that
  // order. Train 2 leaves t1. Code X matches both "x" and "X", so t3, t4 and t1 each give n1, then
  // n3, while t5 and t2 give n2 alone.
  const std::vector<std::string> expected = {"t3 n1", "t3 n3", "t5 n2", "t2 n2",
                                             "t4 n1", "t4 n3", "t1 n1", "t1 n3"};
  auto statement = database->Prepare(plan);
  auto rows = statement->OpenResultSet();
  // Both passes of a step, the second after MoveFirst.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::string> seen;
    for (; !rows->IsEOF(); rows->MoveNext()) {
      seen.push_back(rows->GetColumn(0).text + " " + rows->GetColumn(1).text);
    }
    EXPECT_EQ(seen, expected) << "pass " << pass;
    rows->MoveFirst();
  }
}

// A result set read again from the start, after part of its rows or after its end: its kept
// rows, until the database is closed under it.
TEST_P(FixtureTest, ReadingAgainAfterPartOfTheRowsOrAfterTheDatabaseClosed) {
  auto database = Open(json::array({{{"name", "Numbers"},
                                     {"columns", json::array({{{"name", "N"}, {"type", "long"}}})},
                                     {"rows", json::array({{3}, {1}, {2}})}}}));
  auto statement = database->Prepare(TablePlan({"Numbers", {"N"}, {}, {"N"}}));
  auto rows = statement->OpenResultSet();
  // Reads from wherever the result set stands to its end and leaves it there, so a caller that
  // wants all rows must go back to the first one before.
  const auto readAll = [&rows] {
    std::vector<std::int64_t> seen;
    for (; !rows->IsEOF(); rows->MoveNext()) {
      seen.push_back(rows->GetColumn(0).integer);
    }
    return seen;
  };
  rows->MoveNext();
  EXPECT_EQ(rows->GetColumn(0).integer, 2);
  // Goes back while the third row is still unvisited: the reading that follows must give the rows
  // already seen and then the rest, with none lost or doubled.
  rows->MoveFirst();
  EXPECT_EQ(readAll(), (std::vector<std::int64_t>{1, 2, 3}));
  rows->MoveFirst();
  EXPECT_EQ(readAll(), (std::vector<std::int64_t>{1, 2, 3}));
  // The last reading left the result set at its end, where a step forward is an error and not a
  // call without effect.
  EXPECT_THROW(rows->MoveNext(), JetError);  // past the end

  // Puts the result set on a valid row before the closing, so the refusal below can come from the
  // closed database alone and not from standing past the end.
  rows->MoveFirst();
  database->Close();
  try {
    rows->GetColumn(0);
    ADD_FAILURE() << "a closed database still gave a value";
  } catch (const JetError& error) {
    EXPECT_EQ(error.Description(), Cp1252FromUtf8("Il database è già stato chiuso."));
  }
  EXPECT_THROW(rows->MoveNext(), JetError);
  EXPECT_THROW(rows->MoveFirst(), JetError);
}

TEST_P(FixtureTest, AQueryOnAMissingTableIsRejectedWithOurDescription) {
  auto database = Open(json::array({{{"name", "Present"},
                                     {"columns", json::array({{{"name", "A"}, {"type", "long"}}})},
                                     {"rows", json::array()}}}));
  try {
    // The missing table is reported while preparing, before any rows are asked for.
    database->Prepare(TablePlan({"orario", {"ValidoDa", "ValidoA"}}));
    FAIL() << "prepared";
  } catch (const JetError& error) {
    EXPECT_EQ(error.Description(), Cp1252FromUtf8("La tabella «orario» non esiste nel database."));
  }
  // The rejected statement leaves the database usable, and a table without rows gives a result set
  // that is at its end from the start.
  EXPECT_TRUE(database->Prepare(TablePlan({"Present", {"A"}}))->OpenResultSet()->IsEOF());
}

TEST_P(FixtureTest, TheSourceFileIsLeftUntouched) {
  const json description = {
      {"format", GetParam()},
      {"tables", json::array({{{"name", "T"},
                               {"columns", json::array({{{"name", "A"}, {"type", "long"}}})},
                               {"rows", json::array({{1}, {2}})}}})}};
  const auto path = testing::WriteDatabase(description, m_dir / "untouched.mdb");
  // Bytes and time are both taken before the engine first sees the file. The time would also show
  // a rewrite with the same contents.
  const std::string before = testing::ReadBytes(path);
  const auto modified = std::filesystem::last_write_time(path);
  {
    auto database = m_engine.OpenDatabase(path.string());
    EXPECT_EQ(AllRows(*database, TablePlan({"T", {"A"}})).size(), 2u);
    database->Close();
  }
  // Database and engine are both finished before the comparison, so something written as late as
  // the closing would be seen too.
  m_engine.Shutdown();
  EXPECT_EQ(testing::ReadBytes(path), before);
  EXPECT_EQ(std::filesystem::last_write_time(path), modified);
}

// Statements over the same table with different columns each read what they name, in any
// order of preparing and running.
TEST_P(FixtureTest, ColumnsNamedLaterAreReadIntoAWiderTable) {
  auto database =
      Open(json::array({{{"name", "T"},
                         {"columns", json::array({{{"name", "A"}, {"type", "long"}},
                                                  {{"name", "B"}, {"type", "text"}, {"size", 10}},
                                                  {{"name", "C"}, {"type", "long"}}})},
                         {"rows", json::array({{1, "x", 10}, {2, "y", 20}})}}}));
  // Prepared with column A alone. It runs before and after a statement that needs more of the same
  // table, and must give the same values both times.
  auto first = database->Prepare(TablePlan({"T", {"A"}}));
  auto second = database->Prepare(TablePlan({"T", {"B"}, {"B", "y"}}));  // before anything was read
  // Puts all values of a statement in one list, row after row. Numbers are turned into text from
  // their integer member, which suits the long columns used here.
  const auto values = [](CJetStatement& statement) {
    std::vector<std::string> seen;
    for (auto rows = statement.OpenResultSet(); !rows->IsEOF(); rows->MoveNext()) {
      for (int n = 0; n < rows->ColumnCount(); ++n) {
        const JetValue value = rows->GetColumn(n);
        seen.push_back(value.type == JetType::Text ? value.text : std::to_string(value.integer));
      }
    }
    return seen;
  };
  EXPECT_EQ(values(*first), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(values(*second), (std::vector<std::string>{"y"}));
  // C has not been asked for until now. The result follows the plan's column order, C before A,
  // and not the table's.
  auto wider = database->Prepare(TablePlan({"T", {"C", "A"}, {}, {"C"}}));
  EXPECT_EQ(values(*wider), (std::vector<std::string>{"10", "1", "20", "2"}));
  // A must still be found in its place after more columns have been read.
  EXPECT_EQ(values(*first), (std::vector<std::string>{"1", "2"}));
}

INSTANTIATE_TEST_SUITE_P(Formats, FixtureTest, ::testing::Values("jet3", "jet4"));

// --- Files that cannot be opened ------------------------------------------------------------

TEST(JetEngineOpen, FilesThatAreNoJetDatabaseGiveOurOwnDescription) {
  ScratchDir dir;
  // An empty file and one that is long enough but has no Jet header must get the same description.
  testing::WriteBytes(dir / "empty.mdb", "");
  testing::WriteBytes(dir / "text.mdb", std::string(4096, 'x'));
  CJetEngine engine(TestEngineOptions());
  EXPECT_EQ(OpenError(engine, (dir / "missing.mdb").string()), "Il file del database non esiste.");
  // An empty path is reported as a missing file, not as a folder that cannot be read.
  EXPECT_EQ(OpenError(engine, ""), "Il file del database non esiste.");
  const std::string notJet = Cp1252FromUtf8("Il file non è un database Jet (Microsoft Access).");
  EXPECT_EQ(OpenError(engine, (dir / "empty.mdb").string()), notJet);
  EXPECT_EQ(OpenError(engine, (dir / "text.mdb").string()), notJet);
  // Joining an empty name gives the folder's own path with a slash at its end: it exists, so the
  // description differs from that of a missing file.
  EXPECT_EQ(OpenError(engine, (dir / "").string()),
            Cp1252FromUtf8("Il file del database non può essere letto."));
}

// libmdb searches a relative path along $MDBPATH and loops for ever on an empty component; the
// engine hands it absolute paths and keeps the variable from it.
TEST(JetEngineOpen, ARelativePathIsOpenedWhateverMdbpathHolds) {
  const std::filesystem::path relative =
      std::filesystem::relative(AccessSamples() / "access97-types.mdb");
  ASSERT_TRUE(relative.is_relative());
  ::setenv("MDBPATH", ":", 1);
  // Made once the variable is set, so the bad value is in the environment both when the engine is
  // built and when it starts its reader.
  CJetEngine engine(TestEngineOptions());
  auto database = engine.OpenDatabase(relative.string());
  EXPECT_EQ(AllRows(*database, TablePlan({"Table1", {"A"}})).size(), 2u);
  ::unsetenv("MDBPATH");
}

TEST(JetEngineOpen, AMissingReaderIsNamed) {
  EngineOptions options = TestEngineOptions();
  options.readerPath = "/nonexistent/fenwara-jet-reader";
  // Making the engine does not yet report the missing program; the error is expected from the
  // opening, with the reader's path in it.
  CJetEngine engine(options);
  EXPECT_EQ(OpenError(engine, (AccessSamples() / "access97-types.mdb").string()),
            "Impossibile avviare il lettore del database /nonexistent/fenwara-jet-reader.");
}

// --- Damaged files --------------------------------------------------------------------------

using Clock = std::chrono::steady_clock;
// Processor time of the readers for one damaged file: the watchdog's stall limit (8 s of the
// reader's processor time) and a wide margin for the sanitizer build.
constexpr auto kDamagedFileBudget = std::chrono::seconds(30);

const std::string kDamaged = Cp1252FromUtf8("Il file del database è danneggiato o illeggibile.");

TEST(JetEngineIsolation, FilesThatHangLibmdbWhileListingTablesFailToOpen) {
  for (const char* name : {"hangs-listing-tables-1.mdb", "hangs-listing-tables-2.mdb"}) {
    // Used as the start of a difference, so the time of readers from earlier rounds and tests does
    // not count against this file.
    const auto start = testing::ReadersProcessorTime();
    CJetEngine engine(TestEngineOptions());
    EXPECT_EQ(OpenError(engine, (AccessSamples() / "damaged" / name).string()), kDamaged) << name;
    EXPECT_LT(testing::ReadersProcessorTime() - start, kDamagedFileBudget) << name;
    // Checked while the engine is still alive: a reader that was given up must be gone already,
    // not left for the engine's destructor.
    EXPECT_EQ(LiveChildren(), 0);
  }
}

TEST(JetEngineIsolation, TheWatchdogAndTheMemoryLimitEachStopAHangingReader) {
  const std::string path = (AccessSamples() / "damaged" / "hangs-listing-tables-1.mdb").string();
  // Each set of options puts one limit out of reach, here the memory at 1 TiB and below the stall
  // limit at one hour, so that the other limit alone must stop the reader.
  EngineOptions stallOnly = TestEngineOptions();
  stallOnly.stallLimit = std::chrono::milliseconds(500);
  stallOnly.memoryLimitBytes = std::size_t{1} << 40;
  EngineOptions memoryOnly = TestEngineOptions();
  memoryOnly.stallLimit = std::chrono::hours(1);
  memoryOnly.memoryLimitBytes = std::size_t{64} << 20;
  for (const EngineOptions& options : {stallOnly, memoryOnly}) {
    const auto start = testing::ReadersProcessorTime();
    CJetEngine engine(options);
    // Whichever limit acts, the operator gets the same description.
    EXPECT_EQ(OpenError(engine, path), kDamaged);
    // Either limit stops the reader long before the other could.
    EXPECT_LT(testing::ReadersProcessorTime() - start, std::chrono::seconds(15));
    EXPECT_EQ(LiveChildren(), 0);
  }
}

// The memory limit is the reader's own: a program that already holds more than the limit
// when it starts a reader (a large timetable read so far) does not pass its memory on to it.
TEST(JetEngineIsolation, TheMemoryLimitCountsOnlyTheReadersOwnMemory) {
  EngineOptions options = TestEngineOptions();
  // The program holds 96 MiB, three times the 32 MiB its readers may use. If its memory were
  // counted, the openings below would fail.
  options.memoryLimitBytes = std::size_t{32} << 20;
  std::vector<char> held(std::size_t{96} << 20);
  for (std::size_t i = 0; i < held.size(); i += 4096) {
    held[i] = static_cast<char>(i);  // resident, not only reserved
  }
  CJetEngine engine(options);
  // Each round opens the file anew and drops the database at its end, so five readers in turn must
  // start while the program holds its memory.
  for (int attempt = 0; attempt < 5; ++attempt) {
    auto database = engine.OpenDatabase((AccessSamples() / "access97-types.mdb").string());
    EXPECT_EQ(AllRows(*database, TablePlan({"Table1", {"A"}})).size(), 2u) << "attempt " << attempt;
  }
  EXPECT_EQ(LiveChildren(), 0);
}

// libmdb crashes reading Table1 of this file; its catalog table already lists a page far past
// the end of the file, so the file is refused when opened, with what is wrong.
TEST(JetEngineIsolation, AFileThatCrashesLibmdbOnATableIsFoundDamagedWhenOpened) {
  CJetEngine engine(TestEngineOptions());
  // Refused before any table is read, with the table and both page numbers in the description,
  // where the hanging files above get the general one.
  EXPECT_EQ(
      OpenError(engine, (AccessSamples() / "damaged" / "crashes-reading-Table1.mdb").string()),
      Cp1252FromUtf8("La tabella «MSysObjects» del file del database è danneggiata: la "
                     "pagina 877 è oltre la fine del file, che ha 58 pagine."));
  EXPECT_EQ(LiveChildren(), 0);
}

TEST(JetEngineIsolation, ASlowButSteadyReaderIsNeverCutOff) {
  ScratchDir dir;
  json rows = json::array();
  for (int i = 0; i < 400; ++i) {
    // The padding makes each row over 40 characters, so the 400 rows fill more than one page.
    rows.push_back({i, "row " + std::to_string(i) + std::string(40, '.')});
  }
  const json description = {
      {"format", "jet4"},
      {"tables",
       json::array({{{"name", "T"},
                     {"columns", json::array({{{"name", "K"}, {"type", "long"}},
                                              {{"name", "N"}, {"type", "text"}, {"size", 60}}})},
                     {"rows", rows}}})}};
  const auto path = testing::WriteDatabase(description, dir / "steady.mdb");
  EngineOptions options = TestEngineOptions();
  options.readerPath = FENWARA_SLOW_READER_PATH;
  options.readerStart = jet::ReaderStart::Afresh;  // the stand-in acts per read
  // Silence is allowed for one second at a time, not for the whole reading.
  options.stallLimit = std::chrono::milliseconds(1000);
  CJetEngine engine(options);
  const auto start = Clock::now();
  auto database = engine.OpenDatabase(path.string());
  EXPECT_EQ(AllRows(*database, TablePlan({"T", {"K", "N"}})).size(), 400u);
  // Far longer than the stall limit in all, yet never silent for that long.
  EXPECT_GT(Clock::now() - start, 2 * options.stallLimit);
}

// Copies of a fixture with bytes changed past the header page: whatever the damage does, the
// engine answers within the budget with a description or with rows, and leaves no child.
TEST(JetEngineIsolation, MutatedFixturesNeverTakeTheProcessDown) {
  ScratchDir dir;
  std::vector<json> rows;
  for (int i = 0; i < 300; ++i) {
    // The memos grow by 7 characters a row, from an empty one to 299 × 7 = 2093, so the damage can
    // fall on short and long values.
    rows.push_back(
        {i, "name " + std::to_string(i), std::string(static_cast<std::size_t>(i * 7), 'm')});
  }
  const json description = {
      {"format", "jet4"},
      {"tables",
       json::array({{{"name", "T"},
                     {"columns", json::array({{{"name", "K"}, {"type", "long"}},
                                              {{"name", "N"}, {"type", "text"}, {"size", 40}},
                                              {{"name", "M"}, {"type", "memo"}}})},
                     {"rows", rows}}})}};
  const std::string original =
      testing::ReadBytes(testing::WriteDatabase(description, dir / "original.mdb"));
  constexpr std::size_t kPage = 4096;
  // A fixed seed gives the same damage on each run with the same standard library, so a variant
  // that fails can be made again.
  std::mt19937 random(20240613);
  int refused = 0;
  for (int variant = 0; variant < 16; ++variant) {
    // Each variant starts from the unchanged bytes, so damage does not add up from one to the
    // next.
    std::string bytes = original;
    // Both bounds are included: from the first byte after the header page to the last of the file.
    // With the header whole, the file is still recognised as Jet, and the damage is met further
    // in.
    std::uniform_int_distribution<std::size_t> position(kPage, bytes.size() - 1);
    for (int k = 0; k < 12; ++k) {
      // At most 12 bytes change, since a position may be drawn twice or get the value it already
      // had.
      bytes[position(random)] = static_cast<char>(random() & 0xff);
    }
    const auto path = dir / ("variant" + std::to_string(variant) + ".mdb");
    testing::WriteBytes(path, bytes);
    const auto start = testing::ReadersProcessorTime();
    CJetEngine engine(TestEngineOptions());
    try {
      auto database = engine.OpenDatabase(path.string());
      for (const std::string& table : database->TableNames()) {
        // Reads all columns of the table twice. Damaged values are accepted whatever they are, but
        // both readings must agree on them.
        AllRows(*database, TablePlan({table}));
      }
    } catch (const JetError& error) {
      EXPECT_FALSE(error.Description().empty());
      // Counts variants, not errors: the first error, at the opening or in any table, ends the
      // reading of that file.
      ++refused;
    }
    EXPECT_LT(testing::ReadersProcessorTime() - start, kDamagedFileBudget) << "variant " << variant;
    EXPECT_EQ(LiveChildren(), 0);
  }
  // At least one of the 16 variants must have been refused; otherwise the changed bytes would have
  // tested none of the error paths.
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace fenwara::jet
