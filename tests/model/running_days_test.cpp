#include "model/running_days.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fenwara {
namespace {

std::vector<RunningDay> Days(const CRunningDays& days) {
  return {days.begin(), days.end()};
}

const CCalendarDate kStart(2019, 12, 15);
const CCalendarDate kEnd(2020, 6, 13);

TEST(RunningDays, ShortVectorEndsTheRunningDays) {
  const auto days = DeriveRunningDays(kStart, kEnd, "1111100", kStart, kEnd);
  const std::vector<RunningDay> expected = {
      {15, 12, 2019}, {16, 12, 2019}, {17, 12, 2019}, {18, 12, 2019}, {19, 12, 2019}};
  EXPECT_EQ(Days(days), expected);
  EXPECT_EQ(days.size(), 5u);
}

TEST(RunningDays, ValidityLimitsTheDaysInclusively) {
  const auto days = DeriveRunningDays(kStart, kEnd, std::string(182, '1'),
                                      CCalendarDate(2020, 1, 1), CCalendarDate(2020, 1, 31));
  const auto list = Days(days);
  ASSERT_EQ(list.size(), 31u);
  EXPECT_EQ(list.front(), (RunningDay{1, 1, 2020}));
  EXPECT_EQ(list.back(), (RunningDay{31, 1, 2020}));
}

TEST(RunningDays, VectorIsAlignedOnThePeriodStartNotOnTheValidity) {
  // The train's validity starts on the period's second day; position 1 is that day.
  const auto days = DeriveRunningDays(kStart, kEnd, "0101", CCalendarDate(2019, 12, 16), kEnd);
  const std::vector<RunningDay> expected = {{16, 12, 2019}, {18, 12, 2019}};
  EXPECT_EQ(Days(days), expected);
}

TEST(RunningDays, LeapDayIsOnePositionLikeAnyOther) {
  const CCalendarDate start(2020, 2, 27);
  const auto days = DeriveRunningDays(start, CCalendarDate(2020, 3, 2), "00101", start,
                                      CCalendarDate(2020, 3, 2));
  const std::vector<RunningDay> expected = {{29, 2, 2020}, {2, 3, 2020}};
  EXPECT_EQ(Days(days), expected);
}

TEST(RunningDays, InvalidOrReversedRangesAndOtherCharactersGiveNoDay) {
  const std::string ones(400, '1');
  EXPECT_TRUE(DeriveRunningDays(kStart, kEnd, ones, kStart, CCalendarDate(2019, 2, 29)).empty());
  EXPECT_TRUE(DeriveRunningDays(kEnd, kStart, ones, kStart, kEnd).empty());
  EXPECT_TRUE(DeriveRunningDays(kStart, kEnd, ones, kEnd, kStart).empty());
  EXPECT_TRUE(DeriveRunningDays(CCalendarDate(2020, 13, 1), kEnd, ones, kStart, kEnd).empty());
  EXPECT_TRUE(DeriveRunningDays(kStart, kEnd, "0 aX2-", kStart, kEnd).empty());
  EXPECT_TRUE(DeriveRunningDays(kStart, kEnd, "", kStart, kEnd).empty());
}

TEST(RunningDays, SpansLongerThanOneWordOfBitsWalkInOrder) {
  // Runs every third day over a whole year: crosses many 64-day words.
  std::string vector;
  for (int i = 0; i < 366; ++i) {
    vector.push_back(i % 3 == 0 ? '1' : '0');
  }
  const CCalendarDate start(2020, 1, 1);
  const CCalendarDate end(2020, 12, 31);
  const auto list = Days(DeriveRunningDays(start, end, vector, start, end));
  ASSERT_EQ(list.size(), 122u);
  EXPECT_EQ(list[1], (RunningDay{4, 1, 2020}));
  EXPECT_EQ(list[21], (RunningDay{4, 3, 2020}));       // day 63 of a leap year
  EXPECT_EQ(list.back(), (RunningDay{29, 12, 2020}));  // day 363
}

TEST(RunningDays, GapsAcrossMonthAndYearEndsLandOnTheRightDates) {
  // The walk carries its date forward over each gap, here of one day up to ten months.
  const CCalendarDate start(2019, 12, 31);
  const CCalendarDate end(2021, 3, 1);
  std::string vector(427, '0');
  for (const int position : {0, 1, 60, 61, 366, 367, 425, 426}) {
    vector[static_cast<std::size_t>(position)] = '1';
  }
  const std::vector<RunningDay> expected = {{31, 12, 2019}, {1, 1, 2020},   {29, 2, 2020},
                                            {1, 3, 2020},   {31, 12, 2020}, {1, 1, 2021},
                                            {28, 2, 2021},  {1, 3, 2021}};
  EXPECT_EQ(Days(DeriveRunningDays(start, end, vector, start, end)), expected);
}

// Counting by words of bits gives what walking the days gives, for ranges that start and end
// inside a word, on its edges, across many words, before, after and around the days.
TEST(RunningDays, CountWithinAgreesWithTheWalkAndTheEndsWithItsFirstAndLastDay) {
  const CCalendarDate start(2019, 12, 1);
  const CCalendarDate end(2021, 1, 31);
  std::string vector;
  for (int i = 0; i < 428; ++i) {
    vector.push_back(i % 5 == 0 || i % 7 == 3 || (i >= 60 && i < 130) ? '1' : '0');
  }
  const CRunningDays days = DeriveRunningDays(start, end, vector, CCalendarDate(2019, 12, 4), end);
  const std::vector<RunningDay> walked = Days(days);
  ASSERT_FALSE(walked.empty());
  EXPECT_EQ(days.Front(), walked.front());
  EXPECT_EQ(days.Back(), walked.back());
  const auto counted = [&](const CCalendarDate& from, const CCalendarDate& to) {
    std::size_t n = 0;
    for (const RunningDay day : walked) {
      const CCalendarDate date(day.year, day.month, day.day);
      n += !(date < from) && !(to < date) ? 1U : 0U;
    }
    return n;
  };
  const std::vector<std::pair<CCalendarDate, CCalendarDate>> ranges = {
      {CCalendarDate(2019, 1, 1), CCalendarDate(2022, 1, 1)},    // all of them
      {CCalendarDate(2019, 12, 4), CCalendarDate(2019, 12, 4)},  // the first day alone
      {CCalendarDate(2020, 2, 1), CCalendarDate(2020, 2, 29)},   // a leap February
      {CCalendarDate(2020, 2, 5), CCalendarDate(2020, 2, 5)},    // the first bit of a word
      {CCalendarDate(2020, 2, 4), CCalendarDate(2020, 4, 8)},    // a word's last bit on
      {CCalendarDate(2020, 3, 1), CCalendarDate(2020, 12, 31)},  // many words
      {CCalendarDate(2021, 1, 1), CCalendarDate(2021, 3, 31)},   // past the last day
      {CCalendarDate(2018, 1, 1), CCalendarDate(2019, 11, 30)},  // before the first
      {CCalendarDate(2020, 5, 10), CCalendarDate(2020, 5, 1)},   // reversed
  };
  for (const auto& [from, to] : ranges) {
    EXPECT_EQ(days.CountWithin(from, to), counted(from, to))
        << from.Year() << "-" << from.Month() << "-" << from.Day() << " .. " << to.Year() << "-"
        << to.Month() << "-" << to.Day();
  }
  EXPECT_EQ(days.CountWithin(CCalendarDate(2020, 5, 1), CCalendarDate(2020, 2, 30)), 0u);
  EXPECT_EQ(CRunningDays().CountWithin(start, end), 0u);
}

TEST(RunningDays, ADayCostsABitNotARecord) {
  const CCalendarDate start(2020, 1, 1);
  const CCalendarDate end(2020, 12, 31);
  const auto days = DeriveRunningDays(start, end, std::string(366, '1'), start, end);
  EXPECT_EQ(days.size(), 366u);
  EXPECT_LE(days.HeapBytes(), 48u);
}

}  // namespace
}  // namespace fenwara
