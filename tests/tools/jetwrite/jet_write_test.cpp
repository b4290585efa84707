/*
 * Writes Jet databases from JSON descriptions, checks that two separate readers get the same
 * values back, and checks that bad input is refused with an exact message. A round-trip test
 * passes its tables to Written(), which writes a file in the fixture's own temporary directory and
 * dumps it through the reader of the current case; ExpectRows then compares the dump cell by cell.
 * The rejection tests call WriteJetFile directly, compare the text of the Error and require the
 * directory to be empty afterwards. The last test drives the command-line tool and looks at its
 * exit code and error output.
 */
#include "jetwrite/jet_write.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

#include "jetwrite/jet_database_writer.h"
#include "reader_dumps.h"

namespace fenwara::jetwrite {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

enum class Reader { kLibmdb, kMdbReader };

// Both readers answer in the same JSON shape, so a test needs one expected value whichever reader
// is chosen.
json Dump(Reader reader, const fs::path& file) {
  return reader == Reader::kLibmdb ? testing::DumpWithLibmdb(file)
                                   : testing::DumpWithMdbReader(file);
}

// Owns one fresh directory and removes it with its whole content at the end of its scope, also
// when an assertion leaves the test early.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "jetwrite-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the buffer it is given, so the pattern must be
    // a writable string and is the real path only after this call.
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary directory");
    }
    path_ = pattern;
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Dates come back as day counts; mdb-reader passes them through milliseconds.
void ExpectSameValue(const json& actual, const json& expected, const std::string& where) {
  if (expected.is_object() && expected.contains("days")) {
    ASSERT_TRUE(actual.is_object()) << where << ": " << actual.dump();
    // The tolerance of 2e-8 days is about 1.7 milliseconds (2e-8 * 86400 s), enough to absorb a
    // rounding to whole milliseconds but far below one second.
    EXPECT_NEAR(actual["days"].get<double>(), expected["days"].get<double>(), 2e-8) << where;
  } else {
    // The JSON comparison treats 2 and 2.0 as equal, so an integer written to a double column
    // needs no special form in the expected rows. A number never equals a text, which is why
    // currency has to be expected as a string.
    EXPECT_EQ(actual, expected) << where;
  }
}

// The ASSERT macros need a function returning void and leave only this helper, not the calling
// test. Each size is asserted before it is used as a bound, so a missing table, row or cell ends
// the comparison instead of being read past the end.
void ExpectRows(const json& dump, std::size_t table, const json& expected_rows) {
  ASSERT_GT(dump["tables"].size(), table);
  const json& rows = dump["tables"][table]["rows"];
  ASSERT_EQ(rows.size(), expected_rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), expected_rows[r].size()) << "row " << r;
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      ExpectSameValue(rows[r][c], expected_rows[r][c],
                      "row " + std::to_string(r) + " column " + std::to_string(c));
    }
  }
}

// Builds the object form that marks an expected date; its "days" key is what makes ExpectSameValue
// compare with a tolerance.
json Days(double days) {
  return {{"days", days}};
}

struct Case {
  const char* format;
  Reader reader;
};

// How the case reads in test names and failure messages.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.format << (c.reader == Reader::kLibmdb ? " through libmdb" : " through mdb-reader");
}

// Test names may hold only letters, digits and underscores, hence "mdbreader" without the hyphen
// that PrintTo shows.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.format) +
         (info.param.reader == Reader::kLibmdb ? "_libmdb" : "_mdbreader");
}

// GoogleTest creates a new fixture object for each test and case, so every run has its own
// directory and the fixed file name cannot collide.
class JetWriteRoundTrip : public ::testing::TestWithParam<Case> {
 protected:
  // Takes the array of tables alone and adds the format of the current case, so the test bodies
  // stay the same for jet3 and jet4.
  json Written(json tables) {
    const fs::path file = dir_.path() / "db.mdb";
    WriteJetFile({{"format", GetParam().format}, {"tables", std::move(tables)}}, file);
    return Dump(GetParam().reader, file);
  }
  TempDir dir_;
};

TEST_P(JetWriteRoundTrip, EveryTypeNullsEmptyTextsAccentsAndDatesComeBackAsWritten) {
  const json columns = json::array({
      {{"name", "Byte"}, {"type", "byte"}},
      {{"name", "Integer"}, {"type", "integer"}},
      {{"name", "Long"}, {"type", "long"}},
      {{"name", "Single"}, {"type", "single"}},
      {{"name", "Double"}, {"type", "double"}},
      {{"name", "Currency"}, {"type", "currency"}},
      {{"name", "Boolean"}, {"type", "boolean"}},
      {{"name", "Datetime"}, {"type", "datetime"}},
      {{"name", "Città"}, {"type", "text"}, {"size", 20}},
      {{"name", "Memo"}, {"type", "memo"}},
  });
  // The values sit at or near the limits of their types. Currency is a 64-bit integer scaled by
  // 10000, so 922337203685477 becomes 9223372036854770000, just under the maximum. The singles are
  // all exactly representable, since they are compared without tolerance. The row of nulls has
  // false for the boolean, a type that refuses null. The accented row uses characters from the
  // range where code page 1252 differs from Latin-1.
  const json rows = json::array({
      {255, -32768, 2147483647, 1.5, 444.555, 922337203685477LL, true, "2019-12-15",
       "Città d'Ëlba €", "Perché sì"},
      {0, 32767, -2147483648LL, -0.25, -1e300, -12.3456, false, "1800-01-01T12:00:00", "", ""},
      {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, nullptr, nullptr, nullptr},
      {7, 0, 0, 0, 0, 12345678.9012, true, 2958465.5, "ŒŠŽœšžŸ—…", "a"},
      {1, 1, 1, 16777216.0, 1e-300, 0.0001, true, "9999-12-31T23:59:59", "x", "àèéìòù"},
      {2, 2, 2, 2, 2, 2, false, -1.25, "ab", "\"quoted\""},
  });
  // Differs from the written rows only in currency, which comes back as text with four decimals,
  // and in dates, which come back as days since 1899-12-30. Before that day the time of day is
  // added to the magnitude: 1800-01-01 is day -36522 and its noon is -36522.5, not -36521.5. A
  // number given as a date is already a day count and comes back unchanged. The last second of
  // 9999-12-31 is 2958465 + 86399/86400.
  const json expected = json::array({
      {255, -32768, 2147483647, 1.5, 444.555, "922337203685477.0000", true, Days(43814),
       "Città d'Ëlba €", "Perché sì"},
      {0, 32767, -2147483648LL, -0.25, -1e300, "-12.3456", false, Days(-36522 - 0.5), "", ""},
      {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, nullptr, nullptr, nullptr},
      {7, 0, 0, 0, 0, "12345678.9012", true, Days(2958465.5), "ŒŠŽœšžŸ—…", "a"},
      {1, 1, 1, 16777216.0, 1e-300, "0.0001", true, Days(2958465 + 86399.0 / 86400), "x", "àèéìòù"},
      {2, 2, 2, 2, 2, "2.0000", false, Days(-1.25), "ab", "\"quoted\""},
  });
  ExpectRows(Written({{{"name", "Types"}, {"columns", columns}, {"rows", rows}}}), 0, expected);
}

TEST_P(JetWriteRoundTrip, TablesKeepTheirOrderAndRowsTheirStorageOrderOverManyPages) {
  json rows = json::array();
  json expected = json::array();
  // The numbers run down from 4999 to 0, so rows that were sorted by value, or pages read in the
  // wrong order, would not match.
  for (int i = 0; i < 5000; ++i) {
    const std::string text = "Treno n° " + std::to_string(4999 - i);
    rows.push_back({4999 - i, text});
    expected.push_back({4999 - i, text});
  }
  // The empty table comes first, which also shows that a table without rows does not disturb the
  // one after it.
  const json dump = Written({
      {{"name", "Vuota"},
       {"columns", {{{"name", "A"}, {"type", "long"}}}},
       {"rows", json::array()}},
      {{"name", "Molte"},
       {"columns",
        {{{"name", "N"}, {"type", "long"}}, {{"name", "T"}, {"type", "text"}, {"size", 40}}}},
       {"rows", rows}},
  });
  // An assertion rather than an expectation, because the lines below index both tables.
  ASSERT_EQ(dump["tables"].size(), 2u);
  EXPECT_EQ(dump["tables"][0]["name"], "Vuota");
  EXPECT_EQ(dump["tables"][1]["name"], "Molte");
  ExpectRows(dump, 0, json::array());
  ExpectRows(dump, 1, expected);
}

// Deleted rows keep their place and bytes among the live ones, as Access leaves them; both
// readers pass over them.
TEST_P(JetWriteRoundTrip, DeletedRowsAreStoredButNotRead) {
  json rows = json::array();
  json expected = json::array();
  // A deleted row goes in before every third live one, the very first included: 0 deleted, 0, 1,
  // 2, -3 deleted, 3 and so on. That makes 200 deleted rows among 600 live ones, and a reader that
  // returned them would already fail on the row count.
  for (int i = 0; i < 600; ++i) {
    if (i % 3 == 0) {
      rows.push_back({{"deleted", {-i, "cancellata"}}});
    }
    rows.push_back({i, "viva " + std::to_string(i)});
    expected.push_back({i, "viva " + std::to_string(i)});
  }
  const json dump = Written(
      {{{"name", "Righe"},
        {"columns",
         {{{"name", "N"}, {"type", "long"}}, {{"name", "T"}, {"type", "text"}, {"size", 40}}}},
        {"rows", rows}}});
  ExpectRows(dump, 0, expected);
}

// A memo stays in its row, fills a row of a long-value page, or spans a chain of pages.
TEST_P(JetWriteRoundTrip, MemosOfEverySizeComeBackWhole) {
  // 366 digits with a 0 in every seventh place, so a lost or shifted piece changes the pattern.
  std::string vector_of_days;
  for (int i = 0; i < 366; ++i) {
    vector_of_days += i % 7 == 6 ? '0' : '1';
  }
  std::string long_text;
  // size() counts UTF-8 bytes, and each piece holds two accented letters of two bytes, so the text
  // has somewhat fewer than 30000 characters. The running number makes every piece different, so
  // swapped or repeated pages would show.
  for (int i = 0; long_text.size() < 30000; ++i) {
    long_text += "Stazione di Città Vècchia " + std::to_string(i) + "; ";
  }
  json rows = json::array();
  for (const std::string& text : {std::string("breve"), vector_of_days, long_text,
                                  std::string(64, 'z'), std::string(65, 'y')}) {
    // The long column after the memo shows that the rest of the row is still read correctly
    // whatever the length of the memo.
    rows.push_back({text, 1});
  }
  const json columns = {{{"name", "Vettore"}, {"type", "memo"}}, {{"name", "N"}, {"type", "long"}}};
  ExpectRows(Written({{{"name", "Memo"}, {"columns", columns}, {"rows", rows}}}), 0, rows);
}

// Jet3 rows of 256 bytes or more carry a jump table for their variable-column offsets.
TEST_P(JetWriteRoundTrip, LongRowsWithManyTextsComeBack) {
  const json columns = {{{"name", "A"}, {"type", "text"}, {"size", 255}},
                        {{"name", "B"}, {"type", "text"}, {"size", 255}},
                        {{"name", "N"}, {"type", "long"}},
                        {{"name", "C"}, {"type", "text"}, {"size", 255}},
                        {{"name", "D"}, {"type", "text"}, {"size", 255}}};
  json rows = json::array();
  // Each entry gives the lengths of the texts A, B, C and D. The entries starting with 245, 246
  // and 247 move the row length in small steps near 256 bytes; the others mix empty texts with
  // full ones, so that offsets repeat or jump far ahead.
  for (const auto& lengths : std::vector<std::vector<std::size_t>>{{255, 255, 255, 255},
                                                                   {0, 0, 255, 0},
                                                                   {240, 0, 0, 0},
                                                                   {250, 1, 2, 3},
                                                                   {100, 150, 254, 255},
                                                                   {255, 0, 255, 255},
                                                                   {245, 0, 0, 0},
                                                                   {246, 0, 0, 0},
                                                                   {247, 4, 0, 0}}) {
    json row = json::array();
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      row.push_back(std::string(lengths[i], static_cast<char>('a' + i)));
      // The long column N stands between B and C in the column list, so its value is inserted
      // after the second text. The lengths 247, 4, 0, 0 give the row 247 times 'a', "bbbb", 247,
      // "", "". Each column has its own letter, so bytes taken from a neighbour are noticed.
      if (i == 1) {
        row.push_back(static_cast<std::int64_t>(lengths[0]));
      }
    }
    rows.push_back(row);
  }
  ExpectRows(Written({{{"name", "Lunghe"}, {"columns", columns}, {"rows", rows}}}), 0, rows);
}

#if FENWARA_LARGE_TESTS
// Over 512 pages the usage map takes its second form.
TEST_P(JetWriteRoundTrip, TablesOfMoreThan512PagesAndAMillionRowsComeBack) {
  // 12000 texts of 200 characters are 2,400,000 bytes even at one byte per character, or more than
  // 585 pages of 4096 bytes. Jet3 pages are half that size, so the table passes 512 pages in both
  // formats.
  json wide_rows = json::array();
  for (int i = 0; i < 12000; ++i) {
    wide_rows.push_back({i, std::string(200, static_cast<char>('a' + i % 26))});
  }
  json small_rows = json::array();
  // One million 4-byte integers take more than 976 pages of 4096 bytes before any row overhead.
  for (int i = 0; i < 1000000; ++i) {
    small_rows.push_back({i});
  }
  const json dump = Written(
      {{{"name", "Larga"},
        {"columns",
         {{{"name", "N"}, {"type", "long"}}, {{"name", "T"}, {"type", "text"}, {"size", 255}}}},
        {"rows", wide_rows}},
       {{"name", "Milione"},
        {"columns", {{{"name", "N"}, {"type", "long"}}}},
        {"rows", small_rows}}});
  ExpectRows(dump, 0, wide_rows);
  ExpectRows(dump, 1, small_rows);
}
#endif

// Every round-trip test runs four times. Its texts must therefore keep to code page 1252, because
// the jet3 cases refuse other characters; texts beyond it belong in the Jet4 test below.
INSTANTIATE_TEST_SUITE_P(BothFormatsBothReaders, JetWriteRoundTrip,
                         ::testing::Values(Case{"jet4", Reader::kLibmdb},
                                           Case{"jet4", Reader::kMdbReader},
                                           Case{"jet3", Reader::kLibmdb},
                                           Case{"jet3", Reader::kMdbReader}),
                         CaseName);

// Jet4 texts outside code page 1252 (stored uncompressed) also come back.
TEST(JetWriteJet4, TextsBeyondCodePage1252ComeBackThroughBothReaders) {
  TempDir dir;
  const fs::path file = dir.path() / "db.mdb";
  // json::array is needed here: a plain braced list of pairs that each start with a string would
  // become a JSON object instead of two rows. The second memo has its only character outside the
  // code page at the very end, after 100 that fit.
  const json rows = json::array({{"Ωμέγα", "Ωμέγα Ελλάδα"}, {"ĀĀ", std::string(100, 'x') + "Ā"}});
  WriteJetFile(
      {{"format", "jet4"},
       {"tables",
        {{{"name", "Unicode"},
          {"columns",
           {{{"name", "T"}, {"type", "text"}, {"size", 10}}, {{"name", "M"}, {"type", "memo"}}}},
          {"rows", rows}}}}},
      file);
  ExpectRows(testing::DumpWithLibmdb(file), 0, rows);
  ExpectRows(testing::DumpWithMdbReader(file), 0, rows);
}

// One value that must be refused. The label becomes part of the test name, so it holds only
// letters and digits; the message is just the part after the table, row and column.
struct BadCase {
  const char* label;
  const char* format;
  json column;
  json value;
  const char* message;
};

// How the case reads in test names and failure messages.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.label << " (" << c.format << ")";
}

class JetWriteRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(JetWriteRejects, AValueThatDoesNotFitNamesTableRowAndColumnAndWritesNothing) {
  TempDir dir;
  const fs::path file = dir.path() / "db.mdb";
  const BadCase& bad = GetParam();
  // Row 1 is valid, with null in the tested column, or false for a boolean, which takes no null.
  // The error must thus come from row 2, which shows that rows are counted from 1 and that a good
  // row before the bad one leaves no file behind.
  const json description = {
      {"format", bad.format},
      {"tables",
       {{{"name", "Treni"},
         {"columns", {{{"name", "Treno"}, {"type", "long"}}, bad.column}},
         {"rows",
          {{1, bad.column["type"] == "boolean" ? json(false) : json(nullptr)}, {2, bad.value}}}}}}};
  try {
    WriteJetFile(description, file);
    // FAIL returns from the test instead of throwing, so the handler below does not see it.
    FAIL() << "no error";
  } catch (const Error& error) {
    const std::string column_name = bad.column["name"];
    // For TextOverItsSize the whole message is "table Treni, row 2, column O: text of 5 characters
    // exceeds its size 3".
    EXPECT_EQ(std::string(error.what()),
              "table Treni, row 2, column " + column_name + ": " + bad.message);
  }
  // Checking the directory rather than the file also catches leftovers under any other name.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// Most numbers lie just past a limit: 256 for a byte, -32769 for an integer, 2147483648 for a
// long. 2019 is not a leap year, so 29 February does not exist, and 3e6 days lie beyond 2958465,
// the last day of 9999. "Città" counts as 5 characters although it takes 6 bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Values, JetWriteRejects,
    ::testing::Values(
        BadCase{"TextOverItsSize",
                "jet4",
                {{"name", "O"}, {"type", "text"}, {"size", 3}},
                "Città",
                "text of 5 characters exceeds its size 3"},
        BadCase{"CharacterJet3Lacks",
                "jet3",
                {{"name", "O"}, {"type", "text"}, {"size", 9}},
                "Ωμέγα",
                "the text has a character that code page 1252 lacks"},
        BadCase{"ByteOutOfRange",
                "jet4",
                {{"name", "B"}, {"type", "byte"}},
                256,
                "256 is out of range 0..255"},
        BadCase{"IntegerOutOfRange",
                "jet3",
                {{"name", "I"}, {"type", "integer"}},
                -32769,
                "-32769 is out of range -32768..32767"},
        BadCase{"LongOutOfRange",
                "jet4",
                {{"name", "L"}, {"type", "long"}},
                2147483648LL,
                "2147483648 is out of range -2147483648..2147483647"},
        BadCase{"FractionForALong",
                "jet4",
                {{"name", "L"}, {"type", "long"}},
                1.5,
                "expected an integer, got 1.5"},
        BadCase{"SingleOutOfRange",
                "jet4",
                {{"name", "S"}, {"type", "single"}},
                1e39,
                "1e+39 is out of the single range"},
        BadCase{"CurrencyWithFiveDecimals",
                "jet4",
                {{"name", "C"}, {"type", "currency"}},
                1.23456,
                "1.23456 has more than four decimal places"},
        BadCase{"ImpossibleDate",
                "jet4",
                {{"name", "D"}, {"type", "datetime"}},
                "2019-02-29",
                "\"2019-02-29\" is not a date YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS between the years "
                "100 and 9999"},
        BadCase{"DayCountOutOfRange",
                "jet3",
                {{"name", "D"}, {"type", "datetime"}},
                3e6,
                "3000000.0 days lie outside the years 100 to 9999"},
        BadCase{"NullBoolean",
                "jet4",
                {{"name", "B"}, {"type", "boolean"}},
                nullptr,
                "expected true or false, got null"},
        BadCase{"NumberForAText",
                "jet4",
                {{"name", "T"}, {"type", "text"}, {"size", 5}},
                12,
                "expected a text, got 12"}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.label); });

TEST(JetWriteDescription, MistakesInTheDescriptionAreNamed) {
  TempDir dir;
  const fs::path file = dir.path() / "db.mdb";
  // Returns a text even when nothing is thrown, so a description accepted by mistake appears as a
  // plain mismatch in the comparison.
  const auto message_for = [&](const json& description) -> std::string {
    try {
      WriteJetFile(description, file);
    } catch (const Error& error) {
      return error.what();
    }
    return "no error";
  };
  const json column = {{"name", "A"}, {"type", "long"}};
  EXPECT_EQ(message_for({{"format", "jet5"}, {"tables", json::array()}}),
            "description: format must be \"jet4\" or \"jet3\", not \"jet5\"");
  EXPECT_EQ(message_for({{"format", "jet4"},
                         {"tables", {{{"name", "T"}, {"columns", {column}}, {"rows", {{1, 2}}}}}}}),
            "table T, row 1: expected an array of 1 values");
  EXPECT_EQ(
      message_for(
          {{"format", "jet4"},
           {"tables", {{{"name", "T"}, {"columns", {column, column}}, {"rows", json::array()}}}}}),
      "table T, column A: the name is used twice");
  EXPECT_EQ(message_for({{"format", "jet4"},
                         {"tables",
                          {{{"name", "T"},
                            {"columns", {{{"name", "A"}, {"type", "text"}}}},
                            {"rows", json::array()}}}}}),
            "table T, column A: \"size\" is missing");
  EXPECT_EQ(message_for({{"format", "jet4"},
                         {"tables", {{{"name", "MSysObjects"}, {"columns", {column}}}}}}),
            "table MSysObjects: the name belongs to the catalogue");
  // All the descriptions share one target path, so this single check covers every attempt above.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(JetWriteTool, WritesTheFileOrExplainsWhyNot) {
  TempDir dir;
  const fs::path input = dir.path() / "in.json";
  const fs::path output = dir.path() / "out.mdb";
  const fs::path errors = dir.path() / "errors.txt";
  const auto run = [&]() {
    const std::string command = std::string(FENWARA_JET_WRITE_TOOL) + " '" + input.string() +
                                "' '" + output.string() + "' 2> '" + errors.string() + "'";
    // std::system returns a wait status; WEXITSTATUS takes the tool's own exit code out of it.
    return WEXITSTATUS(std::system(command.c_str()));
  };
  // The temporary stream is closed at the end of the statement, so the input is complete on disk
  // before the tool starts.
  std::ofstream(input) << R"({"format": "jet3", "tables": [{"name": "T",
      "columns": [{"name": "A", "type": "text", "size": 2}], "rows": [["ok"]]}]})";
  EXPECT_EQ(run(), 0);
  ExpectRows(testing::DumpWithLibmdb(output), 0, json::array({{"ok"}}));
  // Without this the file of the first run would still be there, and the check after the failing
  // run would prove nothing.
  fs::remove(output);

  std::ofstream(input) << R"({"format": "jet3", "tables": [{"name": "T",
      "columns": [{"name": "A", "type": "text", "size": 2}], "rows": [["long"]]}]})";
  EXPECT_EQ(run(), 1);
  EXPECT_FALSE(fs::exists(output));
  // The whole error file is read and compared, so the final newline counts and any additional
  // output fails the test.
  std::string error_text(fs::file_size(errors), '\0');
  std::ifstream(errors).read(error_text.data(), static_cast<std::streamsize>(error_text.size()));
  EXPECT_EQ(error_text,
            "jet-write: table T, row 1, column A: text of 4 characters exceeds its size 2\n");
}

}  // namespace
}  // namespace fenwara::jetwrite
