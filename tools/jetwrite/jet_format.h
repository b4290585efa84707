#pragma once

#include <cstddef>

#include "jet_database_writer.h"

// The places where the two file versions differ: page size and the offsets of the page and
// table-definition fields that move between them.
namespace fenwara::jetwrite {

struct JetFormat {
  JetVersion version;
  std::size_t page_size;
  std::size_t header_masked_length;   // bytes of page 0 masked with RC4 from offset 0x18
  std::size_t row_count_offset;       // data pages: row count, followed by the row offsets
  std::size_t column_count_size;      // bytes of the column count at the start of a row
  std::size_t tdef_row_count_offset;  // table definition: number of rows
  std::size_t tdef_type_offset;       // table definition: table type, then the column counts
  std::size_t tdef_columns_offset;    // table definition: first column entry
  std::size_t column_entry_size;
  std::size_t max_columns;

  bool IsJet3() const { return version == JetVersion::kJet3; }
  // Largest row a page holds, after the page header and the row's own offset entry.
  std::size_t MaxRowSize() const { return page_size - row_count_offset - 4; }
};

inline constexpr JetFormat kJet3Format{
    JetVersion::kJet3, 2048, 126, 0x08, 1, 12, 0x14, 0x2B, 18, 255};
inline constexpr JetFormat kJet4Format{
    JetVersion::kJet4, 4096, 128, 0x0C, 2, 16, 0x28, 0x3F, 25, 255};

inline const JetFormat& FormatOf(JetVersion version) {
  return version == JetVersion::kJet3 ? kJet3Format : kJet4Format;
}

// Rows a page may hold: a row pointer keeps the row number in one byte.
inline constexpr std::size_t kMaxRowsPerPage = 255;

}  // namespace fenwara::jetwrite
