#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "jet/plan_executor.h"
#include "jet/statement_plan.h"
#include "jet/table_catalog.h"

namespace fenwara::jet {

// Runs a sequence of plans, each on a thread of its own, while the caller works on the results
// of the earlier ones: the reader of the last statement, the longest, starts at once on the
// second core instead of after the others' rows have all come.
//
// The definitions of every table the plans name are read first, in one reader. Each plan's
// outcome (its bound plan, then its result, or the failure of either) waits until the caller
// takes it, so a failure is seen at the moment the caller would have met it running the plans
// itself, and a later plan's failure is never seen by a caller that stopped at an earlier one.
// While the sequence runs only its threads touch the catalog.
class CReadAhead {
 public:
  // whileWaiting is called on the caller's thread, at least every 100 ms, while it waits for
  // an outcome.
  CReadAhead(CTableCatalog& catalog, std::vector<const CStatementPlan*> plans,
             std::function<void()> whileWaiting);
  // Stops the sequence (its running reader is killed) and waits for its thread.
  ~CReadAhead();
  CReadAhead(const CReadAhead&) = delete;
  CReadAhead& operator=(const CReadAhead&) = delete;

  // Wait for the plan's outcome; its failure is thrown here, as binding or running it would
  // have thrown it. Nothing (an empty optional, a null result) when the plan is not one of the
  // sequence's, was taken already, or was never reached: the caller then runs it itself, after
  // WaitUntilDone. A result is given only after the plan's bound form was taken.
  std::optional<BoundPlan> TakeBound(const CStatementPlan& plan);
  std::unique_ptr<PlanResult> TakeResult(const CStatementPlan& plan);
  // Waits until the sequence has ended; afterwards the catalog is the caller's again.
  void WaitUntilDone();

 private:
  struct Outcome {
    const CStatementPlan* plan = nullptr;
    bool bindDone = false;
    bool bindTaken = false;
    BoundPlan bound;
    std::exception_ptr bindFailure;
    bool runDone = false;
    bool runTaken = false;
    std::unique_ptr<PlanResult> result;
    std::exception_ptr runFailure;
  };

  void Work();
  // Reads the definitions of all the tables the plans name in one reader. A failure is left
  // for the plan that names the table to meet when it binds.
  void DescribeAhead();
  void RunPlanOf(Outcome& outcome);
  // Under the lock, stores what came and marks it done; then tells the waiters.
  template <typename Store>
  void Settle(bool& done, Store store);
  Outcome* Find(const CStatementPlan& plan);
  // Waits, serving the caller's wait, until ready() holds; called with the lock held.
  template <typename Ready>
  void Wait(std::unique_lock<std::mutex>& lock, Ready ready);

  CTableCatalog& m_catalog;
  std::function<void()> m_whileWaiting;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<Outcome> m_outcomes;
  bool m_stopRequested = false;
  bool m_done = false;
  std::thread m_thread;
};

}  // namespace fenwara::jet
