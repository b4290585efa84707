/*
 * Checks the declared record layouts against lines of a stored sample communication and against
 * columns written out by hand. A parameterised test cuts a golden line at each field's start and
 * width and compares the pieces; other tests look up named fields, write values through the field
 * writers and rebuild the summary sheet's header. LayoutView lets layouts with different numbers
 * of fields share one table of cases.
 */
#include "record/record_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "record/communication_files.h"
#include "record/field_writer.h"
#include "record/fixed_width.h"
#include "record/summary_values.h"

namespace fenwara::record {
namespace {

// A layout of any length, for a table of cases.
struct LayoutView {
  std::string_view file;
  std::size_t length = 0;
  std::vector<Field> fields;
};

// The number of fields is part of a layout's type; copying them into a vector drops it.
template <std::size_t N>
LayoutView View(const CRecordLayout<N>& layout) {
  return {layout.File(), layout.Length(), {layout.Fields().begin(), layout.Fields().end()}};
}

// The line of a file of the sample's golden communication, without its line end.
std::string GoldenLine(std::string_view file, std::size_t number) {
  // FENWARA_SOURCE_DIR must be set, as getenv otherwise gives a null pointer, from which no string
  // can be made. Binary mode keeps the CR that is checked below.
  std::ifstream in(std::string(std::getenv("FENWARA_SOURCE_DIR")) +
                       "/tests/cli/golden/all-trains/" + std::string(file),
                   std::ios::binary);
  std::string line;
  // Lines count from 1: each pass overwrites the last, so the loop ends holding the wanted one.
  for (std::size_t i = 0; i < number && std::getline(in, line); ++i) {
  }
  EXPECT_TRUE(line.ends_with('\r')) << file << ":" << number;
  // getline has taken the LF, which leaves the CR to cut. On an empty line the size wraps round
  // and substr still returns an empty text.
  return line.substr(0, line.size() - 1);
}

struct GoldenCase {
  LayoutView layout;
  std::size_t line;
  // Each field's text, in order, read by hand off the layouts' columns.
  std::vector<std::string> fields;
};

// One test instance runs for each layout, so a wrong column is reported under its own file.
class ReadThroughTheDeclaration : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ReadThroughTheDeclaration, GivesEachFieldOfAGoldenRecord) {
  const GoldenCase& golden = GetParam();
  const std::string line = GoldenLine(golden.layout.file, golden.line);
  // Both sizes must match before the loop, which indexes the two lists together and cuts the line
  // at declared positions.
  ASSERT_EQ(line.size(), golden.layout.length);
  ASSERT_EQ(golden.layout.fields.size(), golden.fields.size());
  for (std::size_t i = 0; i < golden.fields.size(); ++i) {
    const Field& field = golden.layout.fields[i];
    EXPECT_EQ(line.substr(field.start, field.width), golden.fields[i])
        << golden.layout.file << ", field " << i << " (" << field.name << ")";
    // A fixed field also declares its text, so that text, filled to the field's width, has to
    // equal what the golden line holds.
    if (field.kind == FieldKind::Fixed) {
      EXPECT_EQ(Filled(field, field.fixed), golden.fields[i]) << field.name;
    }
  }
}

// The route in the golden RT_HDORA.TXT line has 24 characters, accented letters being one byte
// each; this fills it to the field's 120.
const std::string kPadName(120 - 24, ' ');

// The RT_DTORA lines are second lines, of a stop with both an arrival and a departure. The
// kRtDtoraTulma record repeats the same thirteen fields and adds three.
INSTANTIATE_TEST_SUITE_P(
    SampleCommunication, ReadThroughTheDeclaration,
    ::testing::Values(
        GoldenCase{View(kRtProto),
                   1,
                   {"0163", "20200620", "000001", "20191215", "20200613",
                    "Rotalnet Lendra                         "}},
        GoldenCase{
            View(kRtCaden),
            1,
            {"0163", "UNICA     ", "Cadenza Unificata                                           "}},
        GoldenCase{View(kRtCalen), 1, {"0163", "20191215", "                    ", "UNICA     "}},
        GoldenCase{
            View(kRtHdora),
            1,
            {"0163", "000000", "02000               ", "          ", "0001", "0000", "00097354",
             "0110", "00097354", "0110", "Regionale ", " ", "                    ", "000000",
             "Camp\xF2lieto / V\xE0lle F\xF2nda" + kPadName}},
        GoldenCase{View(kRtDtora),
                   2,
                   {"0163", "000000", "0001", "LN0016    ", "000000          ",
                    "S\xE8rravalle                              ", std::string(40, ' '), "00003277",
                    "1907", "1907", "0", "0", "0"}},
        GoldenCase{View(kRtDtoraTulma),
                   2,
                   {"0163", "000000", "0001", "LN0016    ", "000000          ",
                    "S\xE8rravalle                              ", std::string(40, ' '), "00003277",
                    "1907", "1907", "0", "0", "0", " Lendra", "  2000", "  2000"}},
        GoldenCase{
            View(kRtPeriod), 1, {"0163", "000000", "UNICA     ", "20200202", "20200202", "0"}}));

// The fields the writers and the check name, at the columns the layouts give them.
TEST(RecordLayouts, NameTheirFieldsAtTheLayoutsColumns) {
  struct Named {
    const Field& field;
    std::size_t start;
    std::size_t width;
  };
  // Starts count from 0 and add up the widths before them: kMetres is at 4 + 6 + 20 + 10 + 4 + 4 =
  // 48. The rt_dtora indices serve for kRtDtoraTulma too, whose own fields begin at 139, right
  // after kStopTypeT.
  const Named named[] = {
      {kRtProto[rt_proto::kPeriodEnd], 26, 8},
      {kRtCalen[rt_calen::kCadence], 32, 10},
      {kRtHdora[rt_hdora::kMetres], 48, 8},
      {kRtHdora[rt_hdora::kCategory], 72, 10},
      {kRtHdora[rt_hdora::kRoute], 109, 120},
      {kRtDtora[rt_dtora::kStationName], 40, 40},
      {kRtDtora[rt_dtora::kDeparture], 132, 4},
      {kRtDtoraTulma[rt_dtora::kStopTypeT], 138, 1},
      {kRtDtoraTulma[rt_dtora_tulma::kRegionLabel], 139, 7},
      {kRtDtoraTulma[rt_dtora_tulma::kNumberAtDeparture], 152, 6},
      {kRtPeriod[rt_period::kLastDay], 28, 8},
  };
  for (const Named& expected : named) {
    EXPECT_EQ(expected.field.start, expected.start) << expected.field.name;
    EXPECT_EQ(expected.field.width, expected.width) << expected.field.name;
  }
  EXPECT_EQ(kRtDtora.FieldAtColumn(30).index, rt_dtora::kFixedPart);
  // FieldAtColumn counts from 1, while start counts from 0: column 139 is the field whose start is
  // 138.
  EXPECT_EQ(kRtDtora.FieldAtColumn(139).index, rt_dtora::kStopTypeT);
  EXPECT_EQ(kCommunicationFiles.front(), "RT_PROTO.TXT");
  EXPECT_EQ(kCommunicationFiles.back(), "FoglioRiepilogo.TXT");
}

struct WriteCase {
  const Field& field;
  std::string_view text;  // a text value, or
  std::int64_t number;    // a number where the field is a Number or Time
  std::string_view written;
  std::string_view refusedAs;  // instead of written
};

// Through the declaration a value takes its field's width and fill; a longer one is refused
// where the field refuses it, written whole where printf would.
TEST(RecordLayouts, WriteAValueAsItsFieldSays) {
  // Each row expects either a written text or a refusal. A category of 16 characters passes whole
  // through its 10 columns and 12345 through the 4 of kContracted, while the 43-character station
  // name is refused by its 40. A minus sign goes before the zeros: -5 gives "-0000005".
  const WriteCase cases[] = {
      {kRtHdora[rt_hdora::kTrainNumber], "02301", 0, "02301               ", ""},
      {kRtDtoraTulma[rt_dtora_tulma::kRegionLabel], "Lendra", 0, " Lendra", ""},
      {kRtDtoraTulma[rt_dtora_tulma::kNumberAtArrival], "--", 0, "    --", ""},
      {kRtHdora[rt_hdora::kCategory], "Regionale Veloce", 0, "Regionale Veloce", ""},
      {kRtDtora[rt_dtora::kStationName],
       std::string_view("Una stazione dal nome di quarantuno lettere"), 0, "", "nome stazione"},
      {kRtDtoraTulma[rt_dtora_tulma::kNumberAtDeparture], "1234567", 0, "",
       "numero treno in partenza"},
      {kRtHdora[rt_hdora::kMetres], "", -5, "-0000005", ""},
      {kRtHdora[rt_hdora::kContracted], "", 12345, "12345", ""},
      {kRtHdora[rt_hdora::kMetres], "", 123456789, "", "metri"},
      {kRtDtora[rt_dtora::kArrival], "", 10000, "", "ora di arrivo"},
      {kRtPeriod[rt_period::kSeq], "", 1000000, "", "progressivo treno"},
  };
  for (const WriteCase& c : cases) {
    // The leading character shows that the writers append, and after a refusal that they left the
    // text as it was.
    std::string out = "x";
    // Time fields take their value as a number, just as Number fields do.
    const bool number = c.field.kind == FieldKind::Number || c.field.kind == FieldKind::Time;
    try {
      number ? AppendNumber(out, c.field, c.number) : AppendText(out, c.field, c.text);
      // Getting here means nothing was refused, which is wrong for a row that names a refusing
      // field. The opposite slip is caught below, where an empty name differs from the one
      // reported.
      EXPECT_TRUE(c.refusedAs.empty()) << c.field.name << " took a value too wide";
      EXPECT_EQ(out, "x" + std::string(c.written)) << c.field.name;
    } catch (const FieldOverflow& overflow) {
      EXPECT_EQ(overflow.field, c.refusedAs) << c.field.name;
      EXPECT_EQ(out, "x") << c.field.name;
    }
  }
  std::string fixed;
  AppendFixed(fixed, kRtDtora[rt_dtora::kFixedPart]);
  EXPECT_EQ(fixed, "000000          ");
}

// The sheet's header starts with the declared columns, the period's month labels after them.
TEST(SummarySheet, HeaderIsTheDeclaredColumnsThenTheMonths) {
  std::string expected;
  for (const std::string_view column : kSummaryColumns) {
    // The tab goes before a column, not after it, so the first gets none and the months can follow
    // with their own.
    expected.append(expected.empty() ? "" : "\t");
    expected.append(column);
  }
  // The sample's period, 15 December 2019 to 13 June 2020, touches seven months, and a month
  // covered in part gets its column too. Spelling out the first pair settles the element type for
  // the rest of the list.
  for (const auto& [year, month] :
       {std::pair{2019, 12}, {2020, 1}, {2020, 2}, {2020, 3}, {2020, 4}, {2020, 5}, {2020, 6}}) {
    expected.append("\t" + MonthLabel(year, month));
  }
  EXPECT_EQ(GoldenLine(kFoglioRiepilogoFile, 1), expected);
  // The two constants are the ends of a span to which no running day has been added.
  EXPECT_EQ(RunSpanText(kSpanStart, kSpanEnd), "99/99/9999 - 00/00/0000");
  // A span whose first and last day are equal is written as a single date.
  EXPECT_EQ(RunSpanText({2, 2, 2020}, {2, 2, 2020}), "02/02/2020");
}

}  // namespace
}  // namespace fenwara::record
