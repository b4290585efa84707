/*
 * Checks the texts that summary values are turned into: distances, durations, clock times and the
 * span of a train's running days. Each case pairs a number or a derived set of days with its exact
 * text.
 */
#include "output/summary_values.h"

#include <gtest/gtest.h>

#include "model/running_days.h"

namespace fenwara::output {
namespace {

TEST(SummaryValues, KilometresHaveThreeDecimalsAndADecimalComma) {
  EXPECT_EQ(FormatKilometres(12345), "12,345");
  EXPECT_EQ(FormatKilometres(500), "0,500");
  EXPECT_EQ(FormatKilometres(0), "0,000");
  // 100000 m on 120 days is 12,000,000 m; thousands of kilometres get no separator.
  EXPECT_EQ(FormatKilometres(100000.0 * 120), "12000,000");
  // Metres times days beyond 32 bits: 2,000,000,000 m on 3650 days.
  EXPECT_EQ(FormatKilometres(2000000000.0 * 3650), "7300000000,000");
  EXPECT_EQ(FormatKilometres(-1500), "-1,500");
}

TEST(SummaryValues, DurationsBecomeHoursOnlyBeyondSixtyMinutes) {
  // The change comes after 60, not at it: 60 stays "60m" and 61 becomes "1h 01m". Negative values
  // stay in minutes.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0m"},         {45, "45m"},    {60, "60m"},
      {61, "1h 01m"},    {90, "1h 30m"}, {125, "2h 05m"},
      {3000, "50h 00m"}, {-5, "-5m"},    {int64_t{3000000000}, "50000000h 00m"},
  };
  for (const auto& [minutes, expected] : cases) {
    EXPECT_EQ(FormatDuration(minutes), expected) << minutes;
  }
}

TEST(SummaryValues, ClockTimesShowHoursAndTwoDigitMinutes) {
  EXPECT_EQ(FormatClockTime(425), "7:05");
  EXPECT_EQ(FormatClockTime(0), "0:00");
  EXPECT_EQ(FormatClockTime(1439), "23:59");
}

TEST(SummaryValues, RunSpanGoesFromTheFirstToTheLastRunningDay) {
  const CCalendarDate start(2019, 12, 15);
  const CCalendarDate end(2020, 6, 13);
  // These bounds lie well outside the period, so the vector alone decides the days.
  const CCalendarDate from(2000, 1, 1);
  const CCalendarDate to(2030, 12, 31);
  // Marks at positions 1, 2 and 6 from 15 December give the 16th, 17th and 21st; the gap between
  // does not show.
  EXPECT_EQ(FormatRunSpan(DeriveRunningDays(start, end, "0110001", from, to)),
            "16/12/2019 - 21/12/2019");
  EXPECT_EQ(FormatRunSpan(DeriveRunningDays(start, end, "001", from, to)), "17/12/2019");
  // With no running day, the span shows a first day later than its last.
  EXPECT_EQ(FormatRunSpan(DeriveRunningDays(start, end, "000", from, to)),
            "99/99/9999 - 00/00/0000");
}

}  // namespace
}  // namespace fenwara::output
