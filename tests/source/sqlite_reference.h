#pragma once

// The reference the plans are held to: SQLite running the very SQL text of a plan over the
// same rows, as the conversion ran its statements before it had plans. Every table is loaded
// whole, in stored order, with each column's Jet type as its declared type (which gives SQLite
// the affinity that keeps the value as it is) and texts compared ignoring letter case; the
// order left open by the SQL text, and ties of its ORDER BY, go by the stored order of the
// FROM list's tables, first to last.

#include <filesystem>
#include <vector>

#include "jet/jet_value.h"
#include "jet/statement_plan.h"

namespace fenwara::testing {

// The rows the plan's SQL text gives over the file's tables, each value with the tag the
// conversion hands it out with.
std::vector<std::vector<jet::JetValue>> ReferenceRows(const std::filesystem::path& database,
                                                      const jet::CStatementPlan& plan);

}  // namespace fenwara::testing
