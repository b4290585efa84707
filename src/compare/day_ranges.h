#pragma once

#include <cstdint>
#include <vector>

#include "model/calendar_date.h"

namespace fenwara::compare {

// Days from `first` to `last` (day serials), every one of them but those falling on the
// excluded weekdays (bit 0 Monday … bit 6 Sunday).
struct DayRange {
  std::int32_t first = 0;
  std::int32_t last = 0;
  std::uint8_t excludedWeekdays = 0;
  friend bool operator==(const DayRange&, const DayRange&) = default;
};

// Ascending day serials as few ranges as read well: runs of consecutive days, joined across
// the days of the weekdays that are missing every week of a span of at least two weeks ("from
// 7 to 31 January, Saturdays excepted", "from 4 January to 28 March, Saturdays only").
std::vector<DayRange> CompactRanges(const std::vector<std::int32_t>& days);

// The days of `a` that `b` lacks; both ascending.
std::vector<std::int32_t> DaysMissingFrom(const std::vector<std::int32_t>& a,
                                          const std::vector<std::int32_t>& b);

}  // namespace fenwara::compare
