/*
 * Compares the texts the report shows for numbers, durations, shares, dates, chart coordinates and
 * names with their exact expected form, including separators, rounding and signs.
 */
#include "report/report_formats.h"

#include <gtest/gtest.h>

namespace fenwara::report {
namespace {

TEST(ReportFormats, NumbersAndDurationsAreWrittenTheItalianWay) {
  struct Case {
    std::string written;
    std::string expected;
  };
  // Kilometres are rounded to one decimal, halves away from zero: 1168248 metres give 1.168,2 and
  // 1168250 give 1.168,3. Signed numbers use the minus sign U+2212, the others a hyphen. A share
  // of nothing is a dash, as there is no whole to divide by.
  const Case cases[] = {
      {GroupedNumber(0), "0"},
      {GroupedNumber(999), "999"},
      {GroupedNumber(1000), "1.000"},
      {GroupedNumber(1234567), "1.234.567"},
      {GroupedNumber(-45678), "-45.678"},
      {SignedGroupedNumber(1234), "+1.234"},
      {SignedGroupedNumber(-12), "\u221212"},
      {SignedGroupedNumber(0), "0"},
      {KilometresText(1168248), "1.168,2"},
      {KilometresText(1168250), "1.168,3"},
      {KilometresText(49), "0,0"},
      {KilometresText(-12345), "-12,3"},
      {HoursText(1325), "22 h 05 min"},
      {HoursText(60 * 12345 + 59), "12.345 h 59 min"},
      {HoursText(-90), "-1 h 30 min"},
      {ShareText(1, 3), "33,3 %"},
      {ShareText(20000, 25190), "79,4 %"},
      {ShareText(0, 0), "\u2013"},
      {DateText(CCalendarDate(2019, 12, 15)), "15/12/2019"},
      {DayMonthText(CCalendarDate(2020, 2, 1)), "01/02"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.written, c.expected);
  }
}

// Coordinates keep the decimal point and take no grouping, unlike the texts for readers. A value
// that rounds to zero loses its minus sign.
TEST(ReportFormats, CoordinatesHaveOneDecimalAtMost) {
  EXPECT_EQ(Coordinate(56), "56");
  EXPECT_EQ(Coordinate(12.345), "12.3");
  EXPECT_EQ(Coordinate(-0.01), "0");
  EXPECT_EQ(Coordinate(1e6 / 3), "333333.3");
}

TEST(ReportFormats, TextsOfTheFilesAreEscapedAndMadeUtf8) {
  EXPECT_EQ(EscapedFromCp1252("<b>&\"Merci'\xE8"), "&lt;b&gt;&amp;&quot;Merci&#39;\xC3\xA8");
  EXPECT_EQ(EscapedFromCp1252("Regionale"), "Regionale");
}

}  // namespace
}  // namespace fenwara::report
