#include "cli/exit_status.h"

namespace fenwara::cli {

int ExitStatusFor(std::optional<RunOutcome> outcome, bool usageError, bool categoriesListed) {
  if (usageError) {
    return kExitUsage;
  }
  if (categoriesListed) {
    // A listing of what an incomplete read found is no answer to rely on.
    return outcome == RunOutcome::ParametersCancelledAfterIncompleteRead ? kExitNotCompleted
                                                                         : kExitCompleted;
  }
  return outcome == RunOutcome::Completed ? kExitCompleted : kExitNotCompleted;
}

}  // namespace fenwara::cli
