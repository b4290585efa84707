#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace fenwara::jet::reader {

// A row's bytes, as Jet lays them out (Jet3 with 1-byte counts and offsets, Jet4 and later
// with 2-byte ones), first to last:
// - the row's column count;
// - the fixed part: the values of the fixed-length columns the row holds, each at its place
//   in the column's definition;
// - the variable part: the values of the variable-length columns, one after the other;
// - when the table has variable-length columns, the table of their offsets from the row's
//   start, last column first, ending with the offset where the variable part ends; in Jet3,
//   where offsets keep their low byte only, a jump table below it tells for each 256-byte
//   boundary the first column past it; then the count of variable-length columns;
// - the null mask, one bit per column the row holds: (count + 7) / 8 bytes.
// A row written before columns were added holds fewer columns than the table (the others
// are Null); one written before columns were deleted holds more, up to the most the table
// ever had. The row's fixed-length columns are the first ones of the table, in the order of
// their numbers, as many as its count leaves beside its variable-length ones (libmdb reads
// them so).

// What a table's definition says about the rows it holds.
struct RowShape {
  struct FixedColumn {
    std::size_t offset = 0;  // within the fixed part
    std::size_t size = 0;    // 0 for Yes/No, which lives in the null mask
  };

  bool jet3 = false;
  // The most columns a row may hold: the table's, deleted ones included.
  std::size_t maxColumns = 0;
  // The table's variable-length columns, deleted ones included; none: rows have no offsets.
  std::size_t varColumns = 0;
  // The fixed-length columns in the order of their numbers.
  std::vector<FixedColumn> fixedColumns;
};

enum class RowFault {
  ColumnCount,       // none, more than the table's, or no room for the count itself
  NullMask,          // the null mask the count asks for reaches over the count
  VarColumnCount,    // the count of variable-length columns has no room, or is above the
                     // table's or the row's column count
  VarOffsetTable,    // the offset table (with Jet3's jump table) reaches over the count
  FixedPart,         // the fixed part reaches over the offset table or the null mask
  VarOffsetOrder,    // an offset below the one before it
  VarOffsetOutside,  // an offset inside the fixed part or past the end of the variable part
};

// What keeps the size bytes at row from being a row of a table of that shape; nothing when
// they can be one.
std::optional<RowFault> RowLayoutFault(const unsigned char* row, std::size_t size,
                                       const RowShape& shape);

}  // namespace fenwara::jet::reader
