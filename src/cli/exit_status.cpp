#include "cli/exit_status.h"

namespace fenwara::cli {

int ExitStatusFor(std::optional<RunOutcome> outcome, bool usageError, bool categoriesListed) {
  // What an incomplete read found can neither be listed as the database's categories nor
  // judge the categories asked for: the database is at fault, not the command line.
  if (outcome == RunOutcome::ParametersCancelledAfterIncompleteRead) {
    return kExitNotCompleted;
  }
  if (usageError) {
    return kExitUsage;
  }
  if (categoriesListed) {
    return kExitCompleted;
  }
  return outcome == RunOutcome::Completed ? kExitCompleted : kExitNotCompleted;
}

}  // namespace fenwara::cli
