#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace fenwara::check {

// The running days RT_PERIOD.TXT lists, for all trains in one store: a train whose records come
// together (as the writer puts them) takes one run of the store; a train met again after
// another one continues in a run of its own. The sheet needs a train's days as a set (their
// count, span and months), so the runs of a train may be linked newest first.
class CRunningDayStore {
 public:
  static constexpr std::uint32_t kNoRun = UINT32_MAX;

  // Adds a day (a serial) to the train whose newest run is `run`; returns its newest run.
  std::uint32_t Add(std::uint32_t run, std::int32_t serial);
  // The days of the train whose newest run is `run`, into `days` (cleared first).
  void Of(std::uint32_t run, std::vector<std::int32_t>& days) const;
  // Days of all trains.
  std::size_t Size() const { return m_days.size(); }

 private:
  struct Run {
    std::uint64_t start = 0;  // in m_days
    std::uint32_t count = 0;
    std::uint32_t next = kNoRun;  // the train's run before this one
  };

  // Deques: the store grows in small blocks, never copied whole to a larger one.
  std::deque<std::int32_t> m_days;
  std::deque<Run> m_runs;
};

}  // namespace fenwara::check
