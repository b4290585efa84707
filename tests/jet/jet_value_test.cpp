#include "jet/jet_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace fenwara::jet {
namespace {

struct DateCase {
  double value;
  int year;
  int month;
  int day;
};

// How the case reads in test names and failure messages.
void PrintTo(const DateCase& c, std::ostream* os) {
  *os << c.value;
}

class SplitJetDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(SplitJetDateTest, GivesTheCalendarDayOfTheWindowsConversion) {
  const DateCase c = GetParam();
  const JetCalendarDay day = SplitJetDate(c.value);
  EXPECT_EQ(day.valid, c.year != -1);
  EXPECT_EQ(day.year, c.year);
  EXPECT_EQ(day.month, c.month);
  EXPECT_EQ(day.day, c.day);
}

// Day numbers worked out by hand from 1899-12-30 = 0.
INSTANTIATE_TEST_SUITE_P(
    Dates, SplitJetDateTest,
    ::testing::Values(DateCase{0.0, 1899, 12, 30}, DateCase{1.0, 1899, 12, 31},
                      DateCase{2.0, 1900, 1, 1}, DateCase{60.0, 1900, 2, 28},
                      DateCase{61.0, 1900, 3, 1},        // 1900 is no leap year
                      DateCase{43814.0, 2019, 12, 15},   //
                      DateCase{43814.75, 2019, 12, 15},  // 18:00 is still the same day
                      DateCase{43814.0 + 86399.4 / 86400.0, 2019, 12, 15},  // 23:59:59.4
                      DateCase{43814.0 + 86399.6 / 86400.0, 2019, 12, 16},  // rounds to midnight
                      DateCase{-1.0, 1899, 12, 29},
                      DateCase{-1.25, 1899, 12, 29},  // toward zero, then 06:00
                      DateCase{-1.0 - 86399.6 / 86400.0, 1899, 12, 30},
                      DateCase{-693593.0 + 1.0, -1, -1, -1},  // year 1: out of range
                      DateCase{-657434.0, 100, 1, 1},         // first day of year 100
                      DateCase{-657435.0, -1, -1, -1},        // 31 December 99
                      DateCase{2958465.0, 9999, 12, 31},      // last day of year 9999
                      DateCase{2958465.0 + 86399.6 / 86400.0, -1, -1, -1},
                      DateCase{2958466.0, -1, -1, -1}, DateCase{1.0e300, -1, -1, -1},
                      DateCase{std::numeric_limits<double>::quiet_NaN(), -1, -1, -1}));

}  // namespace
}  // namespace fenwara::jet
