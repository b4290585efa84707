#include "compare/day_ranges.h"

#include <algorithm>
#include <iterator>

namespace fenwara::compare {
namespace {

// A span shorter than this is told as its runs: "Saturday excepted" over a few days says less
// than the days themselves.
constexpr std::int32_t kShortestExceptedSpan = 14;

std::uint8_t WeekdayBit(std::int32_t serial) {
  return static_cast<std::uint8_t>(1U << WeekdayOfSerial(serial));
}

// Plain runs of consecutive days of days[begin, end).
void AppendRuns(const std::vector<std::int32_t>& days, std::size_t begin, std::size_t end,
                std::vector<DayRange>& ranges) {
  for (std::size_t i = begin; i < end;) {
    std::size_t j = i;
    while (j + 1 < end && days[j + 1] == days[j] + 1) {
      ++j;
    }
    ranges.push_back({days[i], days[j], 0});
    i = j + 1;
  }
}

}  // namespace

std::vector<DayRange> CompactRanges(const std::vector<std::int32_t>& days) {
  std::vector<DayRange> ranges;
  for (std::size_t begin = 0; begin < days.size();) {
    // Grow a span from days[begin] while every day it skips falls on an excluded weekday and
    // no day it holds does.
    std::uint8_t present = WeekdayBit(days[begin]);
    std::uint8_t excluded = 0;
    std::size_t end = begin + 1;
    while (end < days.size()) {
      std::uint8_t skipped = 0;
      for (std::int32_t d = days[end - 1] + 1; d < days[end] && d < days[end - 1] + 8; ++d) {
        skipped |= WeekdayBit(d);
      }
      const bool gapOfExcluded = days[end] - days[end - 1] <= 7;
      const auto widened = static_cast<std::uint8_t>(excluded | skipped);
      const auto presentNow = static_cast<std::uint8_t>(present | WeekdayBit(days[end]));
      if (!gapOfExcluded || (widened & presentNow) != 0) {
        break;
      }
      excluded = widened;
      present = presentNow;
      ++end;
    }
    if (excluded != 0 && days[end - 1] - days[begin] + 1 < kShortestExceptedSpan) {
      // Too short to be told as a weekly pattern: its runs alone, the first of them at least,
      // and the span grows again from the next run.
      std::size_t runEnd = begin + 1;
      while (runEnd < end && days[runEnd] == days[runEnd - 1] + 1) {
        ++runEnd;
      }
      AppendRuns(days, begin, runEnd, ranges);
      begin = runEnd;
      continue;
    }
    ranges.push_back({days[begin], days[end - 1], excluded});
    begin = end;
  }
  return ranges;
}

std::vector<std::int32_t> DaysMissingFrom(const std::vector<std::int32_t>& a,
                                          const std::vector<std::int32_t>& b) {
  std::vector<std::int32_t> missing;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(missing));
  return missing;
}

}  // namespace fenwara::compare
