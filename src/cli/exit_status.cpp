#include "cli/exit_status.h"

namespace fenwara::cli {

int ExitStatusFor(std::optional<RunOutcome> outcome, bool usageError, bool categoriesListed) {
  if (usageError) {
    return kExitUsage;
  }
  if (categoriesListed) {
    return kExitCompleted;
  }
  return outcome == RunOutcome::Completed ? kExitCompleted : kExitNotCompleted;
}

}  // namespace fenwara::cli
