#pragma once

#include <optional>

#include "app/run_flow.h"

namespace fenwara::cli {

inline constexpr int kExitCompleted = 0;
inline constexpr int kExitNotCompleted = 1;
inline constexpr int kExitUsage = 2;

// 0 where the desktop program would end with its success message (or the categories of a
// complete read were listed), 2 for a choice of categories the dialog would not accept after a
// complete read, 1 otherwise.
int ExitStatusFor(std::optional<RunOutcome> outcome, bool usageError, bool categoriesListed);

}  // namespace fenwara::cli
