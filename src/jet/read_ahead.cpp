/*
 * Runs the plans in the background and hands their outcomes over through m_outcomes, guarded by
 * m_mutex and announced on m_changed. One thread reads the definitions, starts a lane for each
 * plan after the first and runs the first itself. The caller takes a plan's bound form, then its
 * result, and waits for the end before using the catalog itself. A stop request travels through
 * the catalog's reader wait, which throws ReadAheadStopped out of the reading code.
 */
#include "jet/read_ahead.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "jet/jet_engine.h"

namespace fenwara::jet {
namespace {

constexpr std::chrono::milliseconds kServeInterval{100};

// Thrown inside the sequence's readers when the sequence is stopped; never leaves its thread.
struct ReadAheadStopped {};

}  // namespace

CReadAhead::CReadAhead(CTableCatalog& catalog, std::vector<const CStatementPlan*> plans,
                       std::function<void()> whileWaiting)
    : m_catalog(catalog), m_whileWaiting(std::move(whileWaiting)) {
  // Filled before the thread starts and not resized afterwards: the lanes and Find hold pointers
  // to the elements.
  for (const CStatementPlan* plan : plans) {
    m_outcomes.emplace_back().plan = plan;
  }
  // While the sequence runs, the catalog's wait checks for a stop instead of calling the caller's
  // function, which belongs on the caller's thread.
  m_catalog.SetReaderWait([this] {
    const std::lock_guard lock(m_mutex);
    if (m_stopRequested) {
      throw ReadAheadStopped{};
    }
  });
  m_thread = std::thread([this] { Work(); });
}

CReadAhead::~CReadAhead() {
  {
    // The lock is released before the join; held across it, it would block the threads that need
    // it to notice the stop or to settle an outcome.
    const std::lock_guard lock(m_mutex);
    m_stopRequested = true;
  }
  m_thread.join();
  m_catalog.SetReaderWait(m_whileWaiting);
}

void CReadAhead::Work() {
  try {
    DescribeAhead();
    std::vector<std::thread> lanes;
    std::vector<Outcome*> unstarted;
    // Plan 0 is left for this thread: three plans need two lanes.
    for (std::size_t i = 1; i < m_outcomes.size(); ++i) {
      Outcome* outcome = &m_outcomes[i];
      try {
        lanes.emplace_back([this, outcome] { RunPlanOf(*outcome); });
      } catch (const std::system_error&) {
        unstarted.push_back(outcome);  // no thread to spare: run it here, in its turn
      }
    }
    if (!m_outcomes.empty()) {
      RunPlanOf(m_outcomes.front());
    }
    for (Outcome* outcome : unstarted) {
      RunPlanOf(*outcome);
    }
    // Joined before m_done is set, so that m_done means no lane is still using the catalog.
    for (std::thread& lane : lanes) {
      lane.join();
    }
  } catch (const ReadAheadStopped&) {
    // Stopped while reading the definitions: no plan was begun.
  }
  // Set after a stop too, so that a caller waiting for an outcome that will not come is released.
  Settle(m_done, [] {});
}

void CReadAhead::DescribeAhead() {
  std::vector<std::size_t> tables;
  for (const Outcome& outcome : m_outcomes) {
    for (const PlanTable& item : outcome.plan->from) {
      const std::optional<std::size_t> table = m_catalog.FindTable(item.table);
      if (table && std::find(tables.begin(), tables.end(), *table) == tables.end()) {
        tables.push_back(*table);
      }
    }
  }
  // Only JetError is held back here; ReadAheadStopped passes on to Work.
  try {
    m_catalog.Describe(tables);
  } catch (const JetError&) {
    // Met again, with its own table's description, by the plan that names that table.
  }
}

template <typename Store>
void CReadAhead::Settle(bool& done, Store store) {
  {
    // Value and flag change under one lock, so whoever sees the flag also sees the value.
    const std::lock_guard lock(m_mutex);
    store();
    done = true;
  }
  m_changed.notify_all();
}

void CReadAhead::RunPlanOf(Outcome& outcome) {
  BoundPlan bound;
  try {
    bound = BindPlan(*outcome.plan, m_catalog);
  } catch (const ReadAheadStopped&) {
    // Nothing is settled on a stop; m_done ends the wait instead.
    return;
  } catch (...) {
    Settle(outcome.bindDone, [&] { outcome.bindFailure = std::current_exception(); });
    return;
  }
  // Copied, not moved: RunPlan still reads the local plan while the caller takes the stored one.
  Settle(outcome.bindDone, [&] { outcome.bound = bound; });
  auto result = std::make_unique<PlanResult>();
  try {
    RunPlan(bound, m_catalog, *result);
  } catch (const ReadAheadStopped&) {
    return;
  } catch (...) {
    Settle(outcome.runDone, [&] { outcome.runFailure = std::current_exception(); });
    return;
  }
  Settle(outcome.runDone, [&] { outcome.result = std::move(result); });
}

// Matches by address, so the caller must pass the very plan object it gave the constructor.
CReadAhead::Outcome* CReadAhead::Find(const CStatementPlan& plan) {
  for (Outcome& outcome : m_outcomes) {
    if (outcome.plan == &plan) {
      return &outcome;
    }
  }
  return nullptr;
}

template <typename Ready>
void CReadAhead::Wait(std::unique_lock<std::mutex>& lock, Ready ready) {
  while (!ready()) {
    if (m_changed.wait_for(lock, kServeInterval, ready)) {
      return;
    }
    if (m_whileWaiting) {
      // Unlocked during the call so that outcomes can be settled meanwhile; the loop then tests
      // ready() again before it sleeps.
      lock.unlock();
      m_whileWaiting();
      lock.lock();
    }
  }
}

std::optional<BoundPlan> CReadAhead::TakeBound(const CStatementPlan& plan) {
  std::unique_lock lock(m_mutex);
  Outcome* outcome = Find(plan);
  if (outcome == nullptr || outcome->bindTaken) {
    return std::nullopt;
  }
  Wait(lock, [&] { return outcome->bindDone || m_done; });
  if (!outcome->bindDone) {
    return std::nullopt;
  }
  // Marked before the rethrow, so a failure is thrown once and a second call gets nothing.
  outcome->bindTaken = true;
  if (outcome->bindFailure) {
    std::rethrow_exception(outcome->bindFailure);
  }
  return outcome->bound;
}

std::unique_ptr<PlanResult> CReadAhead::TakeResult(const CStatementPlan& plan) {
  std::unique_lock lock(m_mutex);
  Outcome* outcome = Find(plan);
  if (outcome == nullptr || !outcome->bindTaken || outcome->runTaken) {
    return nullptr;
  }
  Wait(lock, [&] { return outcome->runDone || m_done; });
  if (!outcome->runDone) {
    return nullptr;
  }
  outcome->runTaken = true;
  if (outcome->runFailure) {
    std::rethrow_exception(outcome->runFailure);
  }
  return std::move(outcome->result);
}

void CReadAhead::WaitUntilDone() {
  std::unique_lock lock(m_mutex);
  Wait(lock, [&] { return m_done; });
}

}  // namespace fenwara::jet
