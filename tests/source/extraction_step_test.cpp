/*
 * Runs single extraction steps against a small database and checks what the operator's screen
 * received: status text, progress and messages. A test first writes its rows, which also opens the
 * database, and then runs a plan with a callback that reads values from each row; running before
 * writing would dereference a null database. A value the reader rejects ends the step, and its
 * failure is turned into a notice and shown as in a real run. The screen keeps its records for the
 * whole test, so a test with several runs either clears them or expects the sum.
 */
#include "source/extraction_step.h"

#include <gtest/gtest.h>

#include "app/run_texts.h"
#include "jet/test_files.h"
#include "source/tavir_fixture.h"
#include "support/scripted_operator.h"
#include "text/cp1252.h"

namespace fenwara {
namespace {

using nlohmann::json;
using testing::ScratchDir;
using testing::ScriptedOperator;
using testing::TextColumn;
using testing::TypedColumn;

// One table "Rows" with columns of every kind the frame meets.
class ExtractionStepTest : public ::testing::Test {
 protected:
  // Rows must give their values in the order L, T, D, I, F. A second call within a test writes to
  // the same path and replaces the open database, which lets a loop use new rows for each case.
  void Write(const json& rows) {
    const json description = {
        {"format", "jet4"},
        {"tables",
         json::array(
             {{{"name", "Rows"},
               {"columns", json::array({TypedColumn("L", "long"), TextColumn("T", 255),
                                        TypedColumn("D", "datetime"), TypedColumn("I", "integer"),
                                        TypedColumn("F", "double")})},
               {"rows", rows}}})}};
    m_database = m_engine.OpenDatabase(testing::WriteDatabase(description, m_dir / "f.mdb"));
  }

  // Runs a step that reads the columns with the given reads and records what they gave.
  int Run(const jet::CStatementPlan& plan, std::function<void(const CRowReader&)> process,
          bool emptySucceeds = false) {
    // The step holds a pointer to the plan, not a copy. Plans built inside the call to Run are
    // fine, since a temporary lives until the full expression ends.
    ExtractionStep step;
    step.statusText = "Stato";
    step.plan = &plan;
    step.emptyResultSucceeds = emptySucceeds;
    step.processRow = std::move(process);
    const StepOutcome outcome = RunExtractionStep(m_screen, *m_database, step);
    // Told as the run tells it.
    if (outcome.failure) {
      m_screen.Tell(texts::NoticeOf(*outcome.failure));
    }
    // Success and failure notice are separate: an empty result can fail without a notice, so the
    // return value is the one sign of it.
    return outcome.succeeded ? 1 : 0;
  }

  // Members are destroyed in reverse order, so the database goes before the engine that opened it,
  // and both go before the scratch directory that holds the file.
  ScratchDir m_dir;
  jet::CJetEngine m_engine{testing::TestEngineOptions()};
  std::unique_ptr<jet::CJetDatabase> m_database;
  ScriptedOperator m_screen;
};

TEST_F(ExtractionStepTest, ProgressShowsTheShareOfRowsBegun) {
  Write(json::array({{1, "a", "2020-01-01", 1, 0.5},
                     {2, "b", "2020-01-01", 1, 0.5},
                     {3, "c", "2020-01-01", 1, 0.5}}));
  std::vector<int> seen;
  EXPECT_EQ(Run(testing::TablePlan({"Rows", {"L"}}),
                [&](const CRowReader& row) { seen.push_back(row.Long(0)); }),
            1);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  // After the 0 at the start, the values are n * 100 / 3 cut to whole numbers: 33, 66 and 100.
  EXPECT_EQ(m_screen.progress, (std::vector<int>{0, 33, 66, 100}));
  EXPECT_EQ(m_screen.statusTexts, (std::vector<std::string>{"Stato"}));
  EXPECT_TRUE(m_screen.messages.empty());

  // The second plan lets through one row, the one whose T is "b". Progress jumps from 0 to 100
  // because the share is taken of the rows in the result, not of the three in the table.
  m_screen.progress.clear();
  EXPECT_EQ(Run(testing::TablePlan({"Rows", {"L"}, {"T", "b"}}),
                [](const CRowReader& row) { row.Long(0); }),
            1);
  EXPECT_EQ(m_screen.progress, (std::vector<int>{0, 100}));
}

TEST_F(ExtractionStepTest, AnEmptyResultFailsSilentlyUnlessTheStepAcceptsIt) {
  Write(json::array());
  int rows = 0;
  EXPECT_EQ(Run(testing::TablePlan({"Rows", {"L"}}), [&](const CRowReader&) { ++rows; }), 0);
  EXPECT_EQ(Run(
                testing::TablePlan({"Rows", {"L"}}), [&](const CRowReader&) { ++rows; }, true),
            1);
  EXPECT_EQ(rows, 0);
  EXPECT_TRUE(m_screen.messages.empty());
  // One 0 from each run. Even an accepted empty result never reports 100.
  EXPECT_EQ(m_screen.progress, (std::vector<int>{0, 0}));
}

// The row is placed between two good ones, and the read is applied to that row alone.
struct RejectCase {
  const char* name;
  json row;
  std::function<void(const CRowReader&)> read;
  std::string message;  // before the SQL text
};

TEST_F(ExtractionStepTest, AValueOfAnotherTypeOrTooLongIsRejectedWithItsColumnNumber) {
  const jet::CStatementPlan plan = testing::TablePlan({"Rows", {"L", "T", "D", "I", "F"}});
  const std::string& sql = plan.sql;
  // The euro sign is one byte in Windows-1252, so 127 letters and the sign make 128 bytes. That
  // leaves no room for the terminator in a buffer of 128.
  const std::string text127(127, 'x');
  const std::vector<RejectCase> cases = {
      {"Null where LONG",
       {nullptr, "a", "2020-01-01", 1, 0.5},
       [](const CRowReader& r) { r.Long(0); },
       "Errore campo (#0) Non è un LONG\n\n"},
      {"16-bit integer where LONG",
       {1, "a", "2020-01-01", 1, 0.5},
       [](const CRowReader& r) { r.Long(3); },
       "Errore campo (#3) Non è un LONG\n\n"},
      {"double where LONG",
       {1, "a", "2020-01-01", 1, 0.5},
       [](const CRowReader& r) { r.Long(4); },
       "Errore campo (#4) Non è un LONG\n\n"},
      {"text where date",
       {1, "2020-01-01", "2020-01-01", 1, 0.5},
       [](const CRowReader& r) { r.Date(1); },
       "Errore campo (#1) Non è una data\n\n"},
      {"Null where CHAR",
       {1, nullptr, "2020-01-01", 1, 0.5},
       [](const CRowReader& r) { r.Char(1, 64); },
       "Errore campo (#1) Non è un CHAR\n\n"},
      {"number where CHAR",
       {1, "a", "2020-01-01", 1, 0.5},
       [](const CRowReader& r) { r.Char(0, 64); },
       "Errore campo (#0) Non è un CHAR\n\n"},
      {"Null where the first character",
       {1, nullptr, "2020-01-01", 1, 0.5},
       [](const CRowReader& r) { r.FirstCharacter(1); },
       "Errore campo (#1) Non è un CHAR\n\n"},
      {"128 bytes in a 128-byte buffer",
       {1, text127 + "€", "2020-01-01", 1, 0.5},
       [](const CRowReader& r) { r.Char(1, 128); },
       "Errore campo (#1) Testo troppo lungo\n\n"},
      {"the lowest failing column wins",
       {nullptr, nullptr, nullptr, 1, 0.5},
       [](const CRowReader& r) {
         // Both columns are Null. The read of column 0 comes first and ends the step, so column 1
         // is never reported.
         r.Long(0);
         r.Char(1, 64);
       },
       "Errore campo (#0) Non è un LONG\n\n"},
  };
  for (const RejectCase& c : cases) {
    SCOPED_TRACE(c.name);
    Write(
        json::array({{1, "ok", "2020-01-01", 1, 0.5}, c.row, {3, "after", "2020-01-01", 1, 0.5}}));
    // The screen is shared by the cases, and an old message would break the count of one below.
    m_screen.messages.clear();
    int processed = 0;
    EXPECT_EQ(Run(plan,
                  [&](const CRowReader& row) {
                    // The counter picks out the second row; the first passes without a read. A
                    // final count of 2 proves that the step stopped there and never handed over
                    // the third row.
                    ++processed;
                    if (processed == 2) {
                      c.read(row);
                    }
                  }),
              0);
    EXPECT_EQ(processed, 2);
    ASSERT_EQ(m_screen.messages.size(), 1u);
    EXPECT_EQ(m_screen.messages[0].text, text::Cp1252FromUtf8(c.message) + sql + "\n\n");
    EXPECT_EQ(m_screen.messages[0].icon, MessageIcon::Error);
  }
}

TEST_F(ExtractionStepTest, TextsThatFitTheirBufferAndAnyStopTypeAreAccepted) {
  // With the euro sign added this is 127 bytes, which together with the terminator fills a
  // 128-byte buffer exactly.
  const std::string text127(126, 'x');
  Write(json::array({{1, text127 + "€", "2020-01-01", 1, 0.5}, {2, "", "2020-01-01", 1, 0.5}}));
  std::vector<std::string> texts;
  std::vector<char> firsts;
  EXPECT_EQ(Run(testing::TablePlan({"Rows", {"T"}}),
                [&](const CRowReader& row) {
                  texts.push_back(row.Char(0, 128));
                  firsts.push_back(row.FirstCharacter(0));
                }),
            1);
  EXPECT_EQ(texts, (std::vector<std::string>{text127 + "\x80", ""}));
  // An empty text yields a zero character instead of an error, unlike Null. The first character is
  // read without a buffer size, so the length of the text does not matter.
  EXPECT_EQ(firsts, (std::vector<char>{'x', '\0'}));
  EXPECT_TRUE(m_screen.messages.empty());
}

TEST_F(ExtractionStepTest, EngineFailuresGiveTheirMessagesWithTheDescription) {
  Write(json::array({{1, "a", "2020-01-01", 1, 0.5}}));
  EXPECT_EQ(Run(testing::TablePlan({"Rows", {"Missing"}}), [](const CRowReader&) {}), 0);
  // The result has the single column 0, so asking for column 1 fails while the row is being read.
  // The plan above fails earlier, on a name the table lacks, and that difference shows in the
  // icon: a warning there, an error here.
  EXPECT_EQ(Run(testing::TablePlan({"Rows", {"L"}}), [](const CRowReader& row) { row.Long(1); }),
            0);
  ASSERT_EQ(m_screen.messages.size(), 2u);
  EXPECT_EQ(m_screen.messages[0].text,
            text::Cp1252FromUtf8("Errore sintassi SQL\n\nSELECT Missing FROM Rows\n\nIl campo "
                                 "«Missing» non esiste in nessuna tabella della query."));
  EXPECT_EQ(m_screen.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(m_screen.messages[1].text,
            "Errore campo (#1)\n\nSELECT L FROM Rows\n\nLa colonna 1 non esiste nel risultato.");
  EXPECT_EQ(m_screen.messages[1].icon, MessageIcon::Error);
}

}  // namespace
}  // namespace fenwara
