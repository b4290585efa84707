/*
 * Packs result rows into large string blocks and reads them back by cursor or by row number. A row
 * is built in m_row by BeginRow, one AddValue per column and EndRow, which copies it behind a
 * length prefix into the last block and records where it starts. A value is a tag byte followed by
 * a varint, eight raw bytes, a length with text, or nothing. SkipValue and Decode mirror that
 * layout, so a change in AddValue has to be made in both.
 */
#include "jet/row_snapshot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace fenwara::jet {
namespace {

// Most rows are a few dozen bytes; a block holds tens of thousands of them, so the blocks cost
// one allocation each and adding rows never moves what is already kept.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// A real held as a whole number takes a few bytes instead of eight (dates without a time of
// day, most lengths and times).
constexpr std::uint8_t kWholeReal = 0x80;
// The type sits in the low four bits of the tag, so a JetType value above 15 would not survive the
// mask.
constexpr std::uint8_t kTypeMask = 0x0f;

// Writes seven bits per byte, lowest first, with the top bit set on all but the last byte: 300
// becomes 0xAC 0x02. Zero still takes one byte.
void PutVarint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>(static_cast<std::uint8_t>(value) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

// Leaves offset on the first byte after the number, which is how the callers step through a row.
std::uint64_t GetVarint(const std::string& block, std::size_t& offset) {
  std::uint64_t value = 0;
  for (unsigned shift = 0;; shift += 7) {
    const auto byte = static_cast<std::uint8_t>(block[offset++]);
    value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) {
      return value;
    }
  }
}

// Folds the sign into the low bit so that small negative numbers stay short: 0, -1, 1, -2 become
// 0, 1, 2, 3. Written as it is, -1 would take ten varint bytes.
std::uint64_t ZigZag(std::int64_t value) {
  return (static_cast<std::uint64_t>(value) << 1) ^ (value < 0 ? ~std::uint64_t{0} : 0);
}

// For an odd value ~1 + 1 gives all ones, for an even one ~0 + 1 wraps to 0. So 3 becomes 1 ^ all
// ones, which is -2.
std::int64_t UnZigZag(std::uint64_t value) {
  return static_cast<std::int64_t>((value >> 1) ^ (~(value & 1) + 1));
}

bool IsIntegerType(JetType type) {
  switch (type) {
    case JetType::Boolean:
    case JetType::Byte:
    case JetType::Integer:
    case JetType::Long:
    case JetType::Currency:
      return true;
    default:
      return false;
  }
}

bool IsRealType(JetType type) {
  return type == JetType::Single || type == JetType::Double || type == JetType::Date;
}

// Whole numbers within ±2^53 come back exactly from their integer; negative zero does not.
bool HoldsAsWhole(double value) {
  constexpr double kExactLimit = 9007199254740992.0;
  // NaN fails the first comparison and infinity the limit, so both take the eight-byte form and
  // the cast to an integer in AddValue stays in range.
  return std::trunc(value) == value && std::fabs(value) <= kExactLimit &&
         !(value == 0.0 && std::signbit(value));
}

}  // namespace

JetValue ToJetValue(const JetValueView& view) {
  JetValue value;
  value.type = view.type;
  value.integer = view.integer;
  value.real = view.real;
  value.text.assign(view.text);
  return value;
}

void CRowSnapshot::BeginRow() {
  m_row.clear();
}

void CRowSnapshot::AddValue(const JetValueView& value) {
  const auto tag = static_cast<std::uint8_t>(value.type);
  if (IsIntegerType(value.type)) {
    m_row.push_back(static_cast<char>(tag));
    PutVarint(m_row, ZigZag(value.integer));
  } else if (IsRealType(value.type)) {
    if (HoldsAsWhole(value.real)) {
      m_row.push_back(static_cast<char>(tag | kWholeReal));
      PutVarint(m_row, ZigZag(static_cast<std::int64_t>(value.real)));
    } else {
      m_row.push_back(static_cast<char>(tag));
      char bytes[sizeof(double)];
      std::memcpy(bytes, &value.real, sizeof bytes);
      m_row.append(bytes, sizeof bytes);
    }
  } else if (value.type == JetType::Text) {
    m_row.push_back(static_cast<char>(tag));
    PutVarint(m_row, value.text.size());
    m_row.append(value.text);
  } else {
    m_row.push_back(static_cast<char>(tag));  // Null and Other carry no value
  }
}

void CRowSnapshot::EndRow() {
  std::string prefix;
  PutVarint(prefix, m_row.size());
  const std::size_t bytes = prefix.size() + m_row.size();
  // A block is not grown past its reserved capacity, since that would move the text that earlier
  // views point into. A row that needs more than kBlockBytes gets a block reserved to its own
  // size.
  if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < bytes) {
    m_blocks.emplace_back();
    m_blocks.back().reserve(std::max(kBlockBytes, bytes));
  }
  // Taken before the append, the block's size is the offset of the row's length prefix, where the
  // readers expect to start.
  m_rowStarts.push_back({m_blocks.size() - 1, m_blocks.back().size()});
  m_blocks.back().append(prefix).append(m_row);
  ++m_rowCount;
}

void CRowSnapshot::Clear() {
  m_blocks.clear();
  m_blocks.shrink_to_fit();
  m_row.clear();
  m_row.shrink_to_fit();
  m_rowCount = 0;
  m_rowStarts.clear();
  m_rowStarts.shrink_to_fit();
  Rewind();
}

void CRowSnapshot::Rewind() {
  m_cursorRow = 0;
  m_cursor = {};
  m_lastColumn = -1;
}

void CRowSnapshot::Advance() {
  if (AtEnd()) {
    return;
  }
  const std::string& block = Block(m_cursor.block);
  std::size_t offset = m_cursor.offset;
  // Reading the length moves offset past the prefix. A row of 40 bytes starting at 100 has a
  // one-byte prefix, so the next one starts at 141.
  const std::uint64_t length = GetVarint(block, offset);
  m_cursor.offset = offset + length;
  if (m_cursor.offset >= block.size()) {
    m_cursor = {m_cursor.block + 1, 0};
  }
  ++m_cursorRow;
  // The remembered column position belongs to the row just left.
  m_lastColumn = -1;
}

CRowSnapshot::Position CRowSnapshot::ColumnStart(int column) const {
  Position position = m_cursor;
  int at = 0;
  // A column at or after the last one found is reached from there, an earlier one from the start
  // of the row. Asking for columns 0, 3, 3, 1 skips 0, 3, 0 and 1 values.
  if (m_lastColumn >= 0 && m_lastColumn <= column) {
    position = m_lastColumnStart;
    at = m_lastColumn;
  } else {
    GetVarint(Block(position.block), position.offset);  // the row's length
  }
  for (; at < column; ++at) {
    SkipValue(position);
  }
  m_lastColumn = column;
  m_lastColumnStart = position;
  return position;
}

void CRowSnapshot::SkipValue(Position& position) const {
  const std::string& block = Block(position.block);
  const auto tag = static_cast<std::uint8_t>(block[position.offset++]);
  const auto type = static_cast<JetType>(tag & kTypeMask);
  // The flag is tested before the real types, because a real held as a whole number is followed by
  // a varint and not by eight bytes.
  if (IsIntegerType(type) || (tag & kWholeReal) != 0) {
    GetVarint(block, position.offset);
  } else if (IsRealType(type)) {
    position.offset += sizeof(double);
  } else if (type == JetType::Text) {
    // The right side is evaluated first, so the length is added to an offset that already stands
    // past the varint.
    position.offset += GetVarint(block, position.offset);
  }
}

JetValue CRowSnapshot::ValueAt(int column) const {
  return ToJetValue(ViewAt(column));
}

JetValueView CRowSnapshot::ViewAt(int column) const {
  return Decode(ColumnStart(column));
}

void CRowSnapshot::Seek(std::size_t row) {
  // A number past the last row puts the cursor at the end; AtEnd looks at m_cursorRow alone.
  if (row >= m_rowCount) {
    m_cursorRow = m_rowCount;
    return;
  }
  m_cursorRow = row;
  m_cursor = m_rowStarts[row];
  m_lastColumn = -1;
}

// Leaves the cursor and its remembered column alone. The row must be below RowCount, as it is not
// checked here.
JetValueView CRowSnapshot::ViewAt(std::size_t row, int column) const {
  Position position = m_rowStarts[row];
  GetVarint(Block(position.block), position.offset);  // the row's length
  for (int at = 0; at < column; ++at) {
    SkipValue(position);
  }
  return Decode(position);
}

void CRowSnapshot::ViewsAt(std::size_t row, std::vector<JetValueView>& views) const {
  Position position = m_rowStarts[row];
  GetVarint(Block(position.block), position.offset);  // the row's length
  for (std::size_t at = 0; at < views.size(); ++at) {
    // Decode works on a copy of the position, so SkipValue still starts at the same value.
    views[at] = Decode(position);
    SkipValue(position);
  }
}

JetValueView CRowSnapshot::Decode(Position position) const {
  const std::string& block = Block(position.block);
  const auto tag = static_cast<std::uint8_t>(block[position.offset++]);
  JetValueView value;
  value.type = static_cast<JetType>(tag & kTypeMask);
  if (IsIntegerType(value.type)) {
    value.integer = UnZigZag(GetVarint(block, position.offset));
  } else if ((tag & kWholeReal) != 0) {
    value.real = static_cast<double>(UnZigZag(GetVarint(block, position.offset)));
  } else if (IsRealType(value.type)) {
    // The bytes may lie at any offset in the block, so they are copied out rather than read
    // through a double pointer.
    std::memcpy(&value.real, block.data() + position.offset, sizeof(double));
  } else if (value.type == JetType::Text) {
    const std::uint64_t length = GetVarint(block, position.offset);
    value.text = std::string_view(block).substr(position.offset, length);
  }
  return value;
}

}  // namespace fenwara::jet
