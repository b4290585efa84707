#pragma once

#include <optional>

#include "app/run_flow.h"

namespace fenwara::cli {

inline constexpr int kExitCompleted = 0;
inline constexpr int kExitNotCompleted = 1;
inline constexpr int kExitUsage = 2;

// 0 where the desktop program would end with its success message (or the categories were
// listed from a read whole so far, complete or stopped after the train headers), 2 for a choice
// of categories the dialog would not accept after such a read, 1 otherwise.
int ExitStatusFor(std::optional<RunOutcome> outcome, bool usageError, bool categoriesListed);

}  // namespace fenwara::cli
