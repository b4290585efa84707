#pragma once

#include <cstdint>
#include <string>

#include "jet_column.h"
#include "jet_format.h"
#include "little_endian.h"

// The table-definition page: row count, column counts, the pointers to the usage and
// free-space maps, one entry per column and the column names.
namespace fenwara::jetwrite {

struct TableDefinition {
  std::string name;
  TableLayout layout;
  std::uint32_t row_count = 0;
  std::uint32_t usage_map = 0;  // row pointers
  std::uint32_t free_map = 0;
  bool system = false;
};

// Throws Error when the definition does not fit one page.
Bytes BuildTableDefinitionPage(const JetFormat& format, const TableDefinition& table);

}  // namespace fenwara::jetwrite
