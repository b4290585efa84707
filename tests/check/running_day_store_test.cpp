/*
 * Checks that the days added for a train come back complete and apart from another train's,
 * whether its records lie together or interleaved. Add returns a run number, which the caller must
 * keep and pass with the same train's next day; a new train starts from kNoRun.
 */
#include "check/running_day_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fenwara::check {
namespace {

using Days = std::vector<std::int32_t>;

Days DaysOf(const CRunningDayStore& store, std::uint32_t run) {
  Days days = {-1};  // cleared by Of
  store.Of(run, days);
  // Sorted so that the tests compare which days are kept, not the order in which the store gives
  // them.
  std::sort(days.begin(), days.end());
  return days;
}

TEST(RunningDayStore, TrainsWhoseRecordsComeTogetherKeepTheirOwnDays) {
  CRunningDayStore store;
  std::uint32_t first = CRunningDayStore::kNoRun;
  for (const std::int32_t day : {10, 11, 12}) {
    first = store.Add(first, day);
  }
  const std::uint32_t second = store.Add(CRunningDayStore::kNoRun, 20);
  EXPECT_EQ(DaysOf(store, first), (Days{10, 11, 12}));
  EXPECT_EQ(DaysOf(store, second), (Days{20}));
  EXPECT_EQ(DaysOf(store, CRunningDayStore::kNoRun), Days{});
}

// Records of two trains interleaved, as a file edited by hand may have them.
TEST(RunningDayStore, ATrainMetAgainAfterAnotherKeepsAllItsDays) {
  CRunningDayStore store;
  std::uint32_t a = CRunningDayStore::kNoRun;
  std::uint32_t b = CRunningDayStore::kNoRun;
  a = store.Add(a, 10);
  a = store.Add(a, 11);
  b = store.Add(b, 20);
  a = store.Add(a, 12);
  b = store.Add(b, 21);
  b = store.Add(b, 22);
  a = store.Add(a, 13);
  EXPECT_EQ(DaysOf(store, a), (Days{10, 11, 12, 13}));
  EXPECT_EQ(DaysOf(store, b), (Days{20, 21, 22}));
}

}  // namespace
}  // namespace fenwara::check
