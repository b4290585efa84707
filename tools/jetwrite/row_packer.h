#pragma once

#include <vector>

#include "jet_column.h"
#include "jet_format.h"
#include "jet_value.h"

// Lays out one row: column count, fixed area, variable data, the table of variable-column
// offsets and the null mask at the end.
namespace fenwara::jetwrite {

// nullopt-free: throws Error prefixed with `context` when the row cannot be laid out.
Bytes PackRow(const JetFormat& format, const TableLayout& layout,
              const std::vector<EncodedValue>& values, const std::string& context);

}  // namespace fenwara::jetwrite
