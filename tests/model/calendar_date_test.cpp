/*
 * Pins down the calendar rules of CCalendarDate: which year, month and day triples exist, how
 * AddDay moves on, how dates compare and how weekdays are numbered. Validity is tested from a
 * table of cases, the rest by separate tests. An invalid date is a state of its own, with -1 for
 * its parts, and the comparison and stepping tests build on it.
 */
#include "model/calendar_date.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace fenwara {
namespace {

struct DateCase {
  int year, month, day;
  bool valid;
};

// How the case reads in test names and failure messages.
void PrintTo(const DateCase& c, std::ostream* os) {
  *os << c.year << "-" << c.month << "-" << c.day << (c.valid ? " valid" : " invalid");
}

class CalendarDateValidity : public ::testing::TestWithParam<DateCase> {};

TEST_P(CalendarDateValidity, ExistingDaysAreValidAndKeepTheirParts) {
  const DateCase c = GetParam();
  const CCalendarDate date(c.year, c.month, c.day);
  EXPECT_EQ(date.IsValid(), c.valid);
  if (c.valid) {
    EXPECT_EQ(date.Year(), c.year);
    EXPECT_EQ(date.Month(), c.month);
    EXPECT_EQ(date.Day(), c.day);
  } else {
    // A rejected date keeps none of its input: 2020-13-1 reads back as -1 for the year too, though
    // 2020 alone is in range.
    EXPECT_EQ(date.Year(), -1);
    EXPECT_EQ(date.Month(), -1);
    EXPECT_EQ(date.Day(), -1);
  }
}

// The years 2000 and 1900 separate the century rules: both divide by 100, but only 2000 divides by
// 400 and has a 29 February. Years 0 and 10000 lie just outside the accepted range of 1 to 9999.
INSTANTIATE_TEST_SUITE_P(
    Days, CalendarDateValidity,
    ::testing::Values(DateCase{2020, 2, 29, true}, DateCase{2019, 2, 29, false},
                      DateCase{2000, 2, 29, true}, DateCase{1900, 2, 29, false},
                      DateCase{2020, 4, 31, false}, DateCase{2020, 4, 30, true},
                      DateCase{2020, 1, 0, false}, DateCase{2020, 13, 1, false},
                      DateCase{2020, 0, 1, false}, DateCase{0, 1, 1, false},
                      DateCase{1, 1, 1, true}, DateCase{9999, 12, 31, true},
                      DateCase{10000, 1, 1, false}, DateCase{100, 3, 1, true}),
    [](const ::testing::TestParamInfo<DateCase>& testCase) {
      const DateCase& c = testCase.param;
      // GoogleTest allows only letters, digits and underscores in these names and needs them
      // unique, hence Y2020M2D29Valid without dashes.
      return "Y" + std::to_string(c.year) + "M" + std::to_string(c.month) + "D" +
             std::to_string(c.day) + (c.valid ? "Valid" : "Invalid");
    });

TEST(CalendarDate, SteppingCrossesMonthYearAndLeapDay) {
  struct Step {
    CCalendarDate from;
    int year, month, day;
  };
  const Step steps[] = {{CCalendarDate(2019, 12, 31), 2020, 1, 1},
                        {CCalendarDate(2020, 2, 28), 2020, 2, 29},
                        {CCalendarDate(2020, 2, 29), 2020, 3, 1},
                        {CCalendarDate(2019, 2, 28), 2019, 3, 1},
                        {CCalendarDate(2021, 4, 30), 2021, 5, 1}};
  // Each step is copied because AddDay changes the date in place and the array is const.
  for (Step step : steps) {
    step.from.AddDay();
    EXPECT_EQ(step.from, CCalendarDate(step.year, step.month, step.day));
  }
}

TEST(CalendarDate, InvalidDatesNeverCompareAndStayInvalid) {
  CCalendarDate invalid(2019, 2, 29);
  const CCalendarDate valid(2019, 3, 1);
  EXPECT_FALSE(invalid < valid);
  EXPECT_FALSE(valid < invalid);
  EXPECT_FALSE(invalid > valid);
  EXPECT_FALSE(invalid == invalid);
  // Stepping must not turn 29 February 2019 into 1 March.
  invalid.AddDay();
  EXPECT_FALSE(invalid.IsValid());
}

TEST(CalendarDate, ComparisonsFollowTheCalendar) {
  EXPECT_TRUE(CCalendarDate(2019, 12, 31) < CCalendarDate(2020, 1, 1));
  EXPECT_TRUE(CCalendarDate(2020, 1, 1) > CCalendarDate(2019, 12, 31));
  EXPECT_TRUE(CCalendarDate(2020, 1, 1) == CCalendarDate(2020, 1, 1));
  EXPECT_FALSE(CCalendarDate(2020, 1, 1) < CCalendarDate(2020, 1, 1));
}

TEST(CalendarDate, TheLastDayHasNoSuccessor) {
  CCalendarDate last(9999, 12, 31);
  last.AddDay();
  EXPECT_FALSE(last.IsValid());
}

TEST(CalendarDate, WalkOverFourCenturiesMatchesTheirDayCount) {
  // 146097 days in every 400 Gregorian years.
  CCalendarDate d(1601, 1, 1);
  const CCalendarDate end(2001, 1, 1);
  int days = 0;
  // Should d turn invalid, the comparison is false, so the loop ends with a short count instead of
  // hanging.
  while (d < end) {
    d.AddDay();
    ++days;
  }
  EXPECT_EQ(days, 146097);
}

TEST(CalendarDate, WeekdaysStartOnMonday) {
  EXPECT_EQ(CCalendarDate(2020, 1, 1).Weekday(), 2);  // a Wednesday
  EXPECT_EQ(CCalendarDate(2020, 2, 1).Weekday(), 5);  // a Saturday
  EXPECT_EQ(CCalendarDate(2020, 2, 2).Weekday(), 6);  // a Sunday
  EXPECT_EQ(CCalendarDate(2020, 2, 3).Weekday(), 0);  // a Monday
}

}  // namespace
}  // namespace fenwara
