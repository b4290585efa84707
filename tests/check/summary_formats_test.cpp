/*
 * Checks the texts a summary sheet uses for distances, durations, clock times, day spans and
 * months, from both sides. One part formats values and compares the result with a literal; the
 * other hands literals to the functions that accept or refuse such a text. Both sides keep to the
 * same forms, so a change of format touches the formatter, its check and the cases here together.
 */
#include "check/summary_formats.h"

#include <gtest/gtest.h>

namespace fenwara::check {
namespace {

TEST(SummaryFormats, ValuesGiveTheSheetsTexts) {
  EXPECT_EQ(KilometresText(12345), "12,345");
  EXPECT_EQ(KilometresText(500), "0,500");
  // The comma marks the three decimals, and the thousands of the whole part get no separator.
  EXPECT_EQ(KilometresText(100000.0 * 120.0), "12000,000");
  // Sixty is still written in minutes alone; hours start at 61, with the minutes padded to two
  // digits.
  EXPECT_EQ(DurationText(60), "60m");
  EXPECT_EQ(DurationText(61), "1h 01m");
  EXPECT_EQ(DurationText(3000), "50h 00m");
  EXPECT_EQ(DurationText(-5), "-5m");
  EXPECT_EQ(ClockText(805), "8:05");
  EXPECT_EQ(ClockText(0), "0:00");
  EXPECT_EQ(RunSpanText({}), "99/99/9999 - 00/00/0000");
  const std::int32_t day = CCalendarDate(2020, 1, 31).Serial();
  EXPECT_EQ(RunSpanText({day}), "31/01/2020");
  // The days are given latest first and still come out as first - last.
  EXPECT_EQ(RunSpanText({day + 1, day}), "31/01/2020 - 01/02/2020");
}

TEST(SummaryFormats, ThePeriodGivesItsMonthsAndLabels) {
  const CheckedPeriod period{CCalendarDate(2019, 12, 15), CCalendarDate(2020, 6, 13)};
  const auto months = PeriodMonths(period);
  // Both end months count though only partly covered: December to June makes 7.
  ASSERT_EQ(months.size(), 7U);
  EXPECT_EQ(MonthLabel(months.front().first, months.front().second), "Dic19");
  EXPECT_EQ(MonthLabel(months.back().first, months.back().second), "Giu20");
  // The year keeps its last two digits without a leading zero, so 2005 gives 5.
  EXPECT_EQ(MonthLabel(2005, 1), "Gen5");
  const CheckedPeriod oneDay{CCalendarDate(2020, 2, 29), CCalendarDate(2020, 2, 29)};
  EXPECT_EQ(PeriodMonths(oneDay).size(), 1U);
}

struct FormCase {
  bool (*accepts)(std::string_view);
  const char* text;
  bool valid;
};

class SheetForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(SheetForms, AcceptOnlyTheProgramsFormat) {
  EXPECT_EQ(GetParam().accepts(GetParam().text), GetParam().valid) << GetParam().text;
}

const FormCase kFormCases[] = {
    {IsKilometresText, "12,345", true},
    {IsKilometresText, "0,500", true},
    {IsKilometresText, "-0,005", true},
    {IsKilometresText, "12.345", false},
    {IsKilometresText, "12,34", false},
    {IsKilometresText, "012,345", false},
    {IsKilometresText, "", false},
    {IsDurationText, "45m", true},
    {IsDurationText, "60m", true},
    {IsDurationText, "61m", false},
    {IsDurationText, "1h 01m", true},
    {IsDurationText, "1h 1m", false},
    {IsDurationText, "0h 30m", false},
    {IsDurationText, "2h 60m", false},
    {IsDurationText, "-5m", true},
    {IsClockText, "7:05", true},
    {IsClockText, "0:00", true},
    {IsClockText, "07:05", false},
    {IsClockText, "24:00", false},
    {IsClockText, "7:60", false},
    {IsClockText, "7:5", false},
    {IsRunSpanText, "31/01/2020", true},
    {IsRunSpanText, "30/02/2020", false},
    {IsRunSpanText, "31/01/2020 - 01/02/2020", true},
    {IsRunSpanText, "01/02/2020 - 31/01/2020", false},
    {IsRunSpanText, "99/99/9999 - 00/00/0000", true},
    {IsRunSpanText, "31/01/2020 - 31/01/2020", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SheetForms, ::testing::ValuesIn(kFormCases));

TEST(SummaryFormats, DecimalsHaveNoLeadingZerosAndASignOnlyWhereAllowed) {
  EXPECT_TRUE(IsDecimalText("0", false));
  EXPECT_TRUE(IsDecimalText("3456", false));
  EXPECT_FALSE(IsDecimalText("03456", false));
  EXPECT_FALSE(IsDecimalText("-5", false));
  EXPECT_TRUE(IsDecimalText("-5", true));
  EXPECT_FALSE(IsDecimalText("", true));
}

}  // namespace
}  // namespace fenwara::check
