#include "check/running_day_store.h"

namespace fenwara::check {

std::uint32_t CRunningDayStore::Add(std::uint32_t run, std::int32_t serial) {
  // Only the newest run of the store ends where the next day goes.
  if (run == kNoRun || run + std::size_t{1} != m_runs.size()) {
    m_runs.push_back({m_days.size(), 0, run});
    run = static_cast<std::uint32_t>(m_runs.size() - 1);
  }
  m_days.push_back(serial);
  ++m_runs[run].count;
  return run;
}

void CRunningDayStore::Of(std::uint32_t run, std::vector<std::int32_t>& days) const {
  days.clear();
  for (; run != kNoRun; run = m_runs[run].next) {
    const Run& r = m_runs[run];
    const auto first = m_days.begin() + static_cast<std::ptrdiff_t>(r.start);
    days.insert(days.end(), first, first + r.count);
  }
}

}  // namespace fenwara::check
