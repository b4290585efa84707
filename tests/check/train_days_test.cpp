#include "check/train_days.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fenwara::check {
namespace {

using Days = std::vector<std::int32_t>;

Days DaysOf(const CTrainDays& store, std::uint32_t index, std::uint32_t listRun) {
  Days days = {-1};  // cleared by Of
  store.Of(index, listRun, days);
  std::sort(days.begin(), days.end());
  return days;
}

// Days of the period as bits, a day outside it or listed twice apart: every record counts.
TEST(TrainDays, KeepsEveryDayOfEachTrainWhereverItFalls) {
  CTrainDays store;
  store.SetPeriod(1000, 1199);  // 200 days: four words a train
  std::uint32_t a = CRunningDayStore::kNoRun;
  std::uint32_t b = CRunningDayStore::kNoRun;
  for (const std::int32_t day : {1000, 1063, 1064, 1199, 1064, 999, 1200}) {
    EXPECT_TRUE(store.Add(0, a, day));
  }
  EXPECT_TRUE(store.Add(5, b, 1100));
  EXPECT_EQ(DaysOf(store, 0, a), (Days{999, 1000, 1063, 1064, 1064, 1199, 1200}));
  EXPECT_EQ(DaysOf(store, 5, b), (Days{1100}));
  EXPECT_EQ(DaysOf(store, 3, CRunningDayStore::kNoRun), Days{});
  EXPECT_EQ(DaysOf(store, 6, CRunningDayStore::kNoRun), Days{});
}

TEST(TrainDays, WithoutAPeriodEveryDayIsListed) {
  CTrainDays store;
  std::uint32_t run = CRunningDayStore::kNoRun;
  EXPECT_TRUE(store.Add(0, run, 20));
  EXPECT_TRUE(store.Add(0, run, 10));
  EXPECT_EQ(DaysOf(store, 0, run), (Days{10, 20}));
}

// Past its words, a train's days of the period go to the list; past the list, nothing is kept.
TEST(TrainDays, RefusesTheDaysPastItsBounds) {
  CTrainDays store;
  store.SetPeriod(0, 63);  // one word a train
  std::uint32_t last = CRunningDayStore::kNoRun;
  const auto lastIndex = static_cast<std::uint32_t>(CTrainDays::kMaxWords - 1);
  EXPECT_TRUE(store.Add(lastIndex, last, 5));
  std::uint32_t past = CRunningDayStore::kNoRun;
  EXPECT_TRUE(store.Add(lastIndex + 1, past, 6));
  EXPECT_EQ(DaysOf(store, lastIndex, last), (Days{5}));
  EXPECT_EQ(DaysOf(store, lastIndex + 1, past), (Days{6}));
  // Day 7 once as a bit, then listed until the list (which holds day 6) is full.
  std::uint32_t copies = CRunningDayStore::kNoRun;
  for (std::size_t i = 0; i < CTrainDays::kMaxListedDays; ++i) {
    ASSERT_TRUE(store.Add(0, copies, 7));
  }
  EXPECT_FALSE(store.Add(0, copies, 7));
  std::uint32_t other = CRunningDayStore::kNoRun;
  EXPECT_FALSE(store.Add(1, other, 70));
  EXPECT_TRUE(store.Add(1, other, 8));  // a bit of its own still
  EXPECT_EQ(DaysOf(store, 0, copies).size(), CTrainDays::kMaxListedDays);
  EXPECT_EQ(DaysOf(store, 1, other), (Days{8}));
}

}  // namespace
}  // namespace fenwara::check
