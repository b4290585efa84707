#include "compare/day_ranges.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/calendar_date.h"

namespace fenwara::compare {
namespace {

std::int32_t Day(int year, int month, int day) {
  return CCalendarDate(year, month, day).Serial();
}

// Every day from `first` to `last` but those on the weekdays of `skipped` (bit 0 Monday).
std::vector<std::int32_t> DaysBetween(std::int32_t first, std::int32_t last, unsigned skipped = 0) {
  std::vector<std::int32_t> days;
  for (std::int32_t d = first; d <= last; ++d) {
    if (((skipped >> WeekdayOfSerial(d)) & 1U) == 0) {
      days.push_back(d);
    }
  }
  return days;
}

TEST(DayRanges, WeekdaysAreThoseOfTheCalendar) {
  EXPECT_EQ(WeekdayOfSerial(Day(2020, 1, 6)), 0);    // a Monday
  EXPECT_EQ(WeekdayOfSerial(Day(2020, 2, 29)), 5);   // a Saturday
  EXPECT_EQ(WeekdayOfSerial(Day(2019, 12, 15)), 6);  // a Sunday
}

struct RangeCase {
  const char* name;
  std::vector<std::int32_t> days;
  std::vector<DayRange> ranges;
};

class CompactRangesTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(CompactRangesTest, GivesTheFewestRangesThatReadWell) {
  EXPECT_EQ(CompactRanges(GetParam().days), GetParam().ranges);
}

constexpr std::uint8_t kSaturday = 1U << 5;
constexpr std::uint8_t kWeekend = (1U << 5) | (1U << 6);
constexpr std::uint8_t kAllButSaturday = 0x7F & ~kSaturday;
constexpr std::uint8_t kTuesdayThursdayWeekend = (1U << 1) | (1U << 3) | kWeekend;

INSTANTIATE_TEST_SUITE_P(
    Cases, CompactRangesTest,
    ::testing::Values(
        RangeCase{"None", {}, {}},
        RangeCase{"OneDay", {Day(2020, 2, 8)}, {{Day(2020, 2, 8), Day(2020, 2, 8), 0}}},
        RangeCase{"TwoRuns",
                  {Day(2020, 1, 1), Day(2020, 1, 2), Day(2020, 1, 3), Day(2020, 1, 9)},
                  {{Day(2020, 1, 1), Day(2020, 1, 3), 0}, {Day(2020, 1, 9), Day(2020, 1, 9), 0}}},
        RangeCase{"SaturdaysExcepted", DaysBetween(Day(2020, 1, 7), Day(2020, 1, 31), kSaturday),
                  {{Day(2020, 1, 7), Day(2020, 1, 31), kSaturday}}},
        RangeCase{"WeekendsExcepted", DaysBetween(Day(2020, 1, 6), Day(2020, 2, 28), kWeekend),
                  {{Day(2020, 1, 6), Day(2020, 2, 28), kWeekend}}},
        // Monday, Wednesday and Friday of one week: too short for "Tuesday and Thursday
        // excepted".
        RangeCase{"AlternateDaysOfOneWeek",
                  DaysBetween(Day(2020, 1, 6), Day(2020, 1, 10), (1U << 1) | (1U << 3)),
                  {{Day(2020, 1, 6), Day(2020, 1, 6), 0},
                   {Day(2020, 1, 8), Day(2020, 1, 8), 0},
                   {Day(2020, 1, 10), Day(2020, 1, 10), 0}}},
        // A single Saturday missing in a week is no weekly pattern.
        RangeCase{"ShortSpanKeepsItsRuns",
                  DaysBetween(Day(2020, 1, 6), Day(2020, 1, 12), kSaturday),
                  {{Day(2020, 1, 6), Day(2020, 1, 10), 0}, {Day(2020, 1, 12), Day(2020, 1, 12), 0}}},
        // Saturdays alone over twelve weeks: one range, every other weekday excepted.
        RangeCase{"SaturdaysOnly",
                  DaysBetween(Day(2020, 1, 4), Day(2020, 3, 28), kAllButSaturday),
                  {{Day(2020, 1, 4), Day(2020, 3, 28), kAllButSaturday}}},
        RangeCase{"MondaysWednesdaysAndFridays",
                  DaysBetween(Day(2020, 1, 6), Day(2020, 1, 24), kTuesdayThursdayWeekend),
                  {{Day(2020, 1, 6), Day(2020, 1, 24), kTuesdayThursdayWeekend}}},
        // Saturdays, then every day: the Sunday after the last Saturday is one of those the
        // Saturdays' span excepts, and begins the run.
        RangeCase{"SaturdaysThenEveryDay",
                  [] {
                    auto days = DaysBetween(Day(2020, 1, 4), Day(2020, 1, 18), kAllButSaturday);
                    const auto daily = DaysBetween(Day(2020, 1, 19), Day(2020, 1, 31));
                    days.insert(days.end(), daily.begin(), daily.end());
                    return days;
                  }(),
                  {{Day(2020, 1, 4), Day(2020, 1, 18), kAllButSaturday},
                   {Day(2020, 1, 19), Day(2020, 1, 31), 0}}},
        // A Saturday that runs ends the span that excepts Saturdays.
        RangeCase{"PatternBrokenByARunningDay",
                  [] {
                    auto days = DaysBetween(Day(2020, 1, 6), Day(2020, 1, 24), kSaturday);
                    days.push_back(Day(2020, 1, 25));
                    days.push_back(Day(2020, 1, 26));
                    return days;
                  }(),
                  {{Day(2020, 1, 6), Day(2020, 1, 24), kSaturday},
                   {Day(2020, 1, 25), Day(2020, 1, 26), 0}}}),
    [](const ::testing::TestParamInfo<RangeCase>& testCase) { return std::string(testCase.param.name); });

TEST(DayRanges, DaysMissingFromTheOther) {
  EXPECT_EQ(DaysMissingFrom({1, 2, 5, 9}, {2, 3, 9}), (std::vector<std::int32_t>{1, 5}));
}

}  // namespace
}  // namespace fenwara::compare
