/*
 * Shares the formatting of runs of trains between a worker thread and the thread that calls Take.
 * Both claim the next run by raising m_unclaimed under m_mutex and format it with the mutex
 * released. Finished runs that are not handed over directly wait in m_ready. Take raises m_taken,
 * which lets the worker move on. The timetable is held by reference, so it must outlive this
 * object and stay unchanged meanwhile.
 */
#include "output/records_ahead.h"

#include <system_error>
#include <utility>

#include "record/fixed_width.h"

namespace fenwara::output {

std::vector<std::size_t> RunEnds(const std::vector<std::size_t>& itemsPerTrain,
                                 std::size_t itemsPerRun) {
  std::vector<std::size_t> ends;
  std::size_t items = 0;
  for (std::size_t t = 0; t < itemsPerTrain.size(); ++t) {
    items += itemsPerTrain[t];
    // The train that reaches the limit still belongs to the run, and ends are exclusive: 3, 4 and
    // 2 items with 5 per run give the ends 2 and 3.
    if (items >= itemsPerRun) {
      ends.push_back(t + 1);
      items = 0;
    }
  }
  // Closes a last run that stayed below the limit. With no trains it adds the end 0, so there is
  // at least one run, possibly empty.
  if (ends.empty() || ends.back() != itemsPerTrain.size()) {
    ends.push_back(itemsPerTrain.size());
  }
  return ends;
}

CFormatAhead::CFormatAhead(const CTimetable& timetable,
                           const std::vector<std::size_t>& itemsPerTrain, std::size_t itemsPerRun,
                           std::function<bool(std::size_t)> formatsTrain, TrainFormatter format)
    : m_timetable(timetable),
      m_runEnds(RunEnds(itemsPerTrain, itemsPerRun)),
      m_formatsTrain(std::move(formatsTrain)),
      m_format(std::move(format)) {
  std::size_t train = 0;
  for (const std::size_t end : m_runEnds) {
    std::size_t items = 0;
    for (; train < end; ++train) {
      items += itemsPerTrain[train];
    }
    m_runItems.push_back(items);
  }
  if (m_runEnds.size() > 1) {
    try {
      // Started last, because Work reads the run ends and item counts filled in above.
      m_thread = std::thread([this] { Work(); });
    } catch (const std::system_error&) {
      // No second thread: Take formats every run itself.
    }
  }
}

CFormatAhead::~CFormatAhead() {
  {
    const std::lock_guard lock(m_mutex);
    // Set under the mutex so that the worker cannot miss it between testing its condition and
    // going to sleep. A run being formatted is finished before the join returns.
    m_stop = true;
  }
  m_changed.notify_all();
  if (m_thread.joinable()) {
    m_thread.join();
  }
}

FormattedTrains CFormatAhead::Format(std::size_t run) const {
  FormattedTrains formatted;
  formatted.firstTrain = run == 0 ? 0 : m_runEnds[run - 1];
  formatted.endTrain = m_runEnds[run];
  formatted.records.Expect(m_runItems[run]);
  for (std::size_t t = formatted.firstTrain; t < formatted.endTrain; ++t) {
    if (!m_formatsTrain(t)) {
      continue;
    }
    // A refused value ends the run here and becomes the writer's answer; anything else (no
    // memory left) reaches the writer as it was thrown, when it takes the run.
    try {
      m_format(m_timetable.Trains()[t], t, formatted.records);
    } catch (const record::FieldOverflow& overflow) {
      formatted.stoppedAt = t;
      formatted.refusedField = overflow.field;
      break;
    } catch (...) {
      formatted.stoppedAt = t;
      formatted.unexpected = std::current_exception();
      break;
    }
  }
  return formatted;
}

namespace {
// How far the second thread formats ahead of the writing, in runs.
constexpr std::size_t kRunsAhead = 3;
}  // namespace

void CFormatAhead::Work() {
  for (;;) {
    std::size_t run = 0;
    {
      std::unique_lock lock(m_mutex);
      // With nothing taken yet the worker may claim runs 0, 1 and 2, then sleeps until Take(0)
      // raises m_taken to 1.
      m_changed.wait(lock, [&] { return m_stop || m_unclaimed < m_taken + kRunsAhead; });
      if (m_stop || m_unclaimed == m_runEnds.size()) {
        return;
      }
      run = m_unclaimed++;
    }
    FormattedTrains formatted = Format(run);
    {
      const std::lock_guard lock(m_mutex);
      m_ready.emplace(run, std::move(formatted));
    }
    m_changed.notify_all();
  }
}

FormattedTrains CFormatAhead::Take(std::size_t run) {
  FormattedTrains formatted;
  std::unique_lock lock(m_mutex);
  for (;;) {
    if (const auto ready = m_ready.find(run); ready != m_ready.end()) {
      formatted = std::move(ready->second);
      // A run is handed over once. Its entry is gone afterwards, so a caller must not ask for it
      // again.
      m_ready.erase(ready);
      break;
    }
    // Rather than wait, format a run no one is at: this one, or else one further on.
    if (m_unclaimed < m_runEnds.size() && m_unclaimed <= run + kRunsAhead) {
      // The claimed run may lie beyond the wanted one: if the worker is busy with run 2 when it is
      // wanted, this thread formats run 3, stores it and looks again.
      const std::size_t claimed = m_unclaimed++;
      lock.unlock();
      FormattedTrains here = Format(claimed);
      lock.lock();
      if (claimed == run) {
        formatted = std::move(here);
        break;
      }
      m_ready.emplace(claimed, std::move(here));
      continue;
    }
    // Reached when another thread has claimed the wanted run and no unclaimed run is within reach.
    // The loop looks again after each wake-up, so a spurious one does no harm.
    m_changed.wait(lock);
  }
  m_taken = run + 1;
  lock.unlock();
  m_changed.notify_all();
  if (formatted.unexpected) {
    // Thrown only after the mutex is released and the run counted as taken. A refused value is not
    // thrown but returned in stoppedAt and refusedField.
    std::rethrow_exception(formatted.unexpected);
  }
  return formatted;
}

}  // namespace fenwara::output
