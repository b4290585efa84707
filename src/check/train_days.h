#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "check/running_day_store.h"

namespace fenwara::check {

// The running days RT_PERIOD.TXT gives each train whose facts are kept, for the sheet's values
// that follow from them. A day of the communication period is one bit of the train's row over
// the period, so a train costs the same whatever its records repeat; a day outside the period,
// or one listed again, goes to a list of its own, so the sheet still counts every record. Both
// are bounded: a day that fits neither is not kept, and the caller no longer judges the train's
// days.
class CTrainDays {
 public:
  // Words of all rows together: 200000 trains over a year's period, 300000 over half a year.
  static constexpr std::size_t kMaxWords = 1200000;
  // Days of the list (a written communication has none).
  static constexpr std::size_t kMaxListedDays = 250000;

  // The period the rows cover, as serials; without one every day goes to the list.
  void SetPeriod(std::int32_t first, std::int32_t last);
  // Adds a day to the train at `index` whose listed days end at `listRun`; false when the day
  // could not be kept.
  bool Add(std::uint32_t index, std::uint32_t& listRun, std::int32_t serial);
  // Every day added to the train, into `days` (cleared first), the period's days ascending.
  void Of(std::uint32_t index, std::uint32_t listRun, std::vector<std::int32_t>& days) const;

 private:
  std::int32_t m_first = 0;
  std::int32_t m_count = 0;  // days of the period
  std::size_t m_words = 0;   // per train
  // A deque: the rows grow in blocks, never copied whole to a larger array.
  std::deque<std::uint64_t> m_rows;
  CRunningDayStore m_listed;
};

}  // namespace fenwara::check
