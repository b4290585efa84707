// Every description the engine gives for a message is its own Italian text: no English text of
// a library reaches the operator. Two scans: the program's sources hold no SQL engine whose
// messages could slip through, and the descriptions of every kind of failure hold no English.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "jet/jet_engine.h"
#include "jet/test_files.h"
#include "text/cp1252.h"

namespace fenwara::jet {
namespace {

using nlohmann::json;
using testing::AccessSamples;
using testing::ScratchDir;
using testing::TablePlan;
using testing::TestEngineOptions;

// The cast matters for code page 1252 letters: as a negative char they would be outside what
// tolower accepts. In the C locale they come back unchanged.
std::string Lower(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// The English a description must never hold: an SQL engine's texts and the words they are made of
// (as whole words, so that the Italian "errore" or "colonna" pass).
const char* const kEnglishTexts[] = {
    "sql logic error",        "no such table",         "no such column",
    "no such function",       "syntax error",          "near \"",
    "unrecognized token",     "incomplete input",      "ambiguous column name",
    "integer overflow",       "out of memory",         "not an error",
    "unknown error",          "disk i/o error",        "database or disk is full",
    "string or blob too big", "interrupted",           "query aborted",
    "object name reserved",   "duplicate column name", "misuse",
};
// Compared with words already in lower case, so an entry with a capital would never match.
// Whole-word comparison lets the Italian "non" pass although it begins with "no".
const char* const kEnglishWords[] = {"error",  "no",     "such",   "table",   "column",
                                     "failed", "unable", "cannot", "not",     "invalid",
                                     "the",    "of",     "is",     "unknown", "reserved"};

// The words of a description outside the names it quotes between « and ».
std::vector<std::string> Words(const std::string& text) {
  // "La tabella «orario» non esiste" gives La, tabella, non, esiste: a name may be any text,
  // English too, so it is left out.
  std::vector<std::string> words;
  std::string word;
  bool inName = false;
  // The added space ends the last word, which would otherwise be lost when a text stops on a
  // letter.
  for (const char c : text + " ") {
    // These are the single bytes of « and » in code page 1252; a UTF-8 text has two bytes for each
    // and must not be passed here.
    if (c == '\xab' || c == '\xbb') {
      inName = c == '\xab';
      continue;
    }
    if (inName) {
      continue;
    }
    // In the C locale an accented letter is not alphabetic and ends the word, so "può" gives "pu".
    if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
      word.push_back(c);
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// Takes the description in code page 1252 and turns it to UTF-8 just for the failure message; both
// scans work on the original bytes in lower case.
void ExpectItalian(const std::string& what, const std::string& description) {
  SCOPED_TRACE(what + ": " + text::Utf8FromCp1252(description));
  EXPECT_FALSE(description.empty());
  const std::string lower = Lower(description);
  // This search covers quoted names and paths too, unlike the word scan below, so the names the
  // failures use must not contain these texts.
  for (const char* english : kEnglishTexts) {
    EXPECT_EQ(lower.find(english), std::string::npos) << english;
  }
  for (const std::string& word : Words(lower)) {
    for (const char* english : kEnglishWords) {
      EXPECT_NE(word, english);
    }
  }
}

// The programs hold no SQL engine at all: their statements run as plans of their own.
TEST(ItalianDescriptions, NoProgramSourceUsesAnSqlEngine) {
  const std::filesystem::path sources =
      std::filesystem::path(std::getenv("FENWARA_SOURCE_DIR")) / "src";
  int scanned = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
    const std::string extension = entry.path().extension().string();
    // The build files are matched by their whole name, since their extension .txt alone would let
    // other texts in.
    if (extension != ".cpp" && extension != ".h" && entry.path().filename() != "CMakeLists.txt") {
      continue;
    }
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // Lowering the text first catches SQLite and SQLITE_ spellings with one search.
    EXPECT_EQ(Lower(text.str()).find("sqlite"), std::string::npos) << entry.path();
    ++scanned;
  }
  // A wrong or nearly empty folder would pass the scan with nothing looked at; this floor makes it
  // fail.
  EXPECT_GT(scanned, 100);
}

// One failure of each kind the engine can report, each giving its description.
TEST(ItalianDescriptions, EveryKindOfFailureIsDescribedInItalian) {
  ScratchDir dir;
  // T and U both have a column A, which the ambiguous column case needs, and no row of T holds "z"
  // in B, which the past the end case needs.
  const json description = {
      {"format", "jet4"},
      {"tables",
       json::array({{{"name", "T"},
                     {"columns", json::array({{{"name", "A"}, {"type", "long"}},
                                              {{"name", "B"}, {"type", "text"}, {"size", 20}}})},
                     {"rows", json::array({{1, "x"}, {2, "y"}})}},
                    {{"name", "U"},
                     {"columns", json::array({{{"name", "A"}, {"type", "long"}}})},
                     {"rows", json::array({{1}})}}})}};
  const std::string path = testing::WriteDatabase(description, dir / "t.mdb").string();
  testing::WriteBytes(dir / "text.mdb", std::string(4096, 'x'));

  CJetEngine engine(TestEngineOptions());
  // Making an engine with a reader that does not exist must not throw: it happens outside the try
  // block below, and the failure is expected at the opening.
  EngineOptions noReader = TestEngineOptions();
  noReader.readerPath = "/nonexistent/reader";
  CJetEngine readerless(noReader);
  EngineOptions impatient = TestEngineOptions();
  // Half a second, so that the hanging file is given up quickly; the other cases keep the usual
  // limit of the test options.
  impatient.stallLimit = std::chrono::milliseconds(500);
  CJetEngine quick(impatient);
  // Each case is a function run later, inside the try block. They hold references to the folder,
  // the path and the three engines, which are declared earlier and so outlive them.
  const std::vector<std::pair<std::string, std::function<void()>>> failures = {
      {"missing file", [&] { engine.OpenDatabase((dir / "missing.mdb").string()); }},
      {"no Jet file", [&] { engine.OpenDatabase((dir / "text.mdb").string()); }},
      {"folder", [&] { engine.OpenDatabase((dir / "").string()); }},
      {"no reader", [&] { readerless.OpenDatabase(path); }},
      {"hanging file",
       [&] {
         quick.OpenDatabase((AccessSamples() / "damaged" / "hangs-listing-tables-1.mdb").string());
       }},
      {"damaged table",
       [&] {
         // The chain goes as far as the rows, so the failure counts at whichever of the three
         // steps it appears.
         engine.OpenDatabase((AccessSamples() / "damaged" / "crashes-reading-Table1.mdb").string())
             ->Prepare(TablePlan({"Table1"}))
             ->OpenResultSet();
       }},
      {"missing table",
       [&] {
         engine.OpenDatabase(path)->Prepare(TablePlan({"orario", {"A"}}));
       }},
      {"missing column",
       [&] {
         // The first member of a selected column is the table's place in the from list, so {0,
         // "Z"} asks for T.Z, which T does not have.
         engine.OpenDatabase(path)->Prepare(
             {.sql = "SELECT T.Z FROM T", .from = {{"T", {}}}, .select = {{0, "Z"}}});
       }},
      {"unknown name",
       [&] {
         engine.OpenDatabase(path)->Prepare(TablePlan({"T", {"Z"}}));
       }},
      {"ambiguous column",
       [&] {
         // The statement names A without its table, and both T and U have one.
         engine.OpenDatabase(path)->Prepare({.sql = "SELECT A FROM T, U WHERE T.A = U.A",
                                             .from = {{"T", {}}, {"U", {}}},
                                             .select = {{0, "A", false}},
                                             .where = {{{0, "A"}, PlanColumn{1, "A"}, {}}}});
       }},
      {"not a plan the engine runs",
       [&] {
         // Two tables with no condition between them: a plain cross product is not a plan the
         // engine accepts.
         engine.OpenDatabase(path)->Prepare(
             {.sql = "SELECT T.A FROM T, U", .from = {{"T", {}}, {"U", {}}}, .select = {{0, "A"}}});
       }},
      {"closed",
       [&] {
         auto database = engine.OpenDatabase(path);
         database->Close();
         database->Prepare(TablePlan({"T", {"A"}}));
       }},
      {"past the end",
       [&] {
         // No row has "z" in B, so the result set starts at its end and the first step forward
         // already goes past it.
         auto database = engine.OpenDatabase(path);
         auto rows = database->Prepare(TablePlan({"T", {"A"}, {"B", "z"}}))->OpenResultSet();
         rows->MoveNext();
       }},
      {"no such result column",
       [&] {
         // The result has one column, number 0.
         engine.OpenDatabase(path)->Prepare(TablePlan({"T", {"A"}}))->OpenResultSet()->GetColumn(5);
       }},
  };
  for (const auto& [what, fail] : failures) {
    try {
      // A case that does not throw is recorded and the loop goes on; an exception of another type
      // than JetError is not caught here and ends the test.
      fail();
      ADD_FAILURE() << what << ": no failure";
    } catch (const JetError& error) {
      ExpectItalian(what, error.Description());
    }
  }
}

}  // namespace
}  // namespace fenwara::jet
