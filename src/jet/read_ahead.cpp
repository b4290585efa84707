#include "jet/read_ahead.h"

#include <chrono>

namespace fenwara::jet {
namespace {

constexpr std::chrono::milliseconds kServeInterval{100};

// Thrown inside the sequence's readers when the sequence is stopped; never leaves its thread.
struct ReadAheadStopped {};

}  // namespace

CReadAhead::CReadAhead(CTableCatalog& catalog, std::vector<const CStatementPlan*> plans,
                       std::function<void()> whileWaiting)
    : m_catalog(catalog), m_whileWaiting(std::move(whileWaiting)) {
  for (const CStatementPlan* plan : plans) {
    m_outcomes.emplace_back().plan = plan;
  }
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
    const std::lock_guard lock(m_mutex);
    m_stopRequested = true;
  }
  m_thread.join();
  m_catalog.SetReaderWait(m_whileWaiting);
}

void CReadAhead::Work() {
  // A failure ends the sequence in the same step that records it, so that no one waits for a
  // plan that will not come.
  auto fail = [this](bool& done, std::exception_ptr& failure) {
    const std::lock_guard lock(m_mutex);
    failure = std::current_exception();
    done = true;
    m_done = true;
  };
  for (Outcome& outcome : m_outcomes) {
    BoundPlan bound;
    try {
      bound = BindPlan(*outcome.plan, m_catalog);
    } catch (const ReadAheadStopped&) {
      break;
    } catch (...) {
      fail(outcome.bindDone, outcome.bindFailure);
      m_changed.notify_all();
      return;
    }
    {
      const std::lock_guard lock(m_mutex);
      outcome.bound = bound;
      outcome.bindDone = true;
    }
    m_changed.notify_all();
    auto result = std::make_unique<PlanResult>();
    try {
      RunPlan(bound, m_catalog, *result);
    } catch (const ReadAheadStopped&) {
      break;
    } catch (...) {
      fail(outcome.runDone, outcome.runFailure);
      m_changed.notify_all();
      return;
    }
    {
      const std::lock_guard lock(m_mutex);
      outcome.result = std::move(result);
      outcome.runDone = true;
    }
    m_changed.notify_all();
  }
  {
    const std::lock_guard lock(m_mutex);
    m_done = true;
  }
  m_changed.notify_all();
}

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
