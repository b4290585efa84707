#include "jet/reader/row_layout.h"

#include <algorithm>

namespace fenwara::jet::reader {
namespace {

constexpr std::size_t kJumpSpan = 256;

std::size_t Le16(const unsigned char* at) {
  return static_cast<std::size_t>(at[0]) | static_cast<std::size_t>(at[1]) << 8;
}

// The offsets of a row's variable-length columns, read as libmdb reads them: offset i for
// i = 0 .. count, the last one where the variable part ends.
class CVarOffsets {
 public:
  // countAt: where the count of variable-length columns starts; the table lies below it.
  CVarOffsets(const unsigned char* row, std::size_t size, std::size_t countAt, std::size_t count,
              bool jet3)
      : m_row(row), m_countAt(countAt), m_count(count), m_jet3(jet3) {
    if (jet3) {
      m_jumps = (size - 1) / kJumpSpan;
    }
  }

  // Bytes of the offset table and, in Jet3, of the jump table.
  std::size_t TableBytes() const { return m_jet3 ? m_jumps + m_count + 1 : 2 * (m_count + 1); }

  // Reads them in order; only once TableBytes() are known to lie in the row.
  template <typename Visit>
  void ForEach(Visit visit) const {
    if (!m_jet3) {
      for (std::size_t i = 0; i <= m_count; ++i) {
        visit(Le16(m_row + m_countAt - 2 - 2 * i));
      }
      return;
    }
    const std::size_t first = m_countAt - 1 - m_jumps;
    std::size_t jumps = m_jumps;
    // The row's length may call for one more jump than its data needs: that last one is
    // read past.
    if ((first - m_count) / kJumpSpan < jumps) {
      --jumps;
    }
    std::size_t used = 0;
    for (std::size_t i = 0; i <= m_count; ++i) {
      while (used < jumps && i == m_row[m_countAt - 1 - used]) {
        ++used;
      }
      visit(m_row[first - i] + used * kJumpSpan);
    }
  }

 private:
  const unsigned char* m_row;
  std::size_t m_countAt;
  std::size_t m_count;
  bool m_jet3;
  std::size_t m_jumps = 0;
};

}  // namespace

std::optional<RowFault> RowLayoutFault(const unsigned char* row, std::size_t size,
                                       const RowShape& shape) {
  const std::size_t countBytes = shape.jet3 ? 1 : 2;
  if (size < countBytes) {
    return RowFault::ColumnCount;
  }
  const std::size_t columns = shape.jet3 ? row[0] : Le16(row);
  if (columns == 0 || columns > shape.maxColumns) {
    return RowFault::ColumnCount;
  }
  const std::size_t maskBytes = (columns + 7) / 8;
  if (countBytes + maskBytes > size) {
    return RowFault::NullMask;
  }
  const std::size_t maskAt = size - maskBytes;

  // Where the fixed and variable parts must end: at the offset table, or at the null mask.
  std::size_t partsEnd = maskAt;
  std::size_t varCount = 0;
  std::optional<CVarOffsets> offsets;
  if (shape.varColumns > 0) {
    if (countBytes + countBytes > maskAt) {
      return RowFault::VarColumnCount;
    }
    const std::size_t countAt = maskAt - countBytes;
    varCount = shape.jet3 ? row[countAt] : Le16(row + countAt);
    if (varCount > shape.varColumns || varCount > columns) {
      return RowFault::VarColumnCount;
    }
    offsets.emplace(row, size, countAt, varCount, shape.jet3);
    if (countBytes + offsets->TableBytes() > countAt) {
      return RowFault::VarOffsetTable;
    }
    partsEnd = countAt - offsets->TableBytes();
  }

  const std::size_t fixedHeld = std::min(columns - varCount, shape.fixedColumns.size());
  std::size_t fixedEnd = countBytes;
  for (std::size_t i = 0; i < fixedHeld; ++i) {
    const RowShape::FixedColumn& column = shape.fixedColumns[i];
    fixedEnd = std::max(fixedEnd, countBytes + column.offset + column.size);
  }
  if (fixedEnd > partsEnd) {
    return RowFault::FixedPart;
  }

  if (!offsets) {
    return std::nullopt;
  }
  bool ascending = true;
  bool first = true;
  std::size_t lowest = 0;
  std::size_t previous = 0;
  offsets->ForEach([&](std::size_t offset) {
    if (first) {
      lowest = offset;
      first = false;
    } else if (offset < previous) {
      ascending = false;
    }
    previous = offset;
  });
  if (!ascending) {
    return RowFault::VarOffsetOrder;
  }
  if (lowest < fixedEnd || previous > partsEnd) {
    return RowFault::VarOffsetOutside;
  }
  return std::nullopt;
}

}  // namespace fenwara::jet::reader
