/*
 * Builds the one page that describes a table: header fields at the format's offsets, then a
 * fixed-size entry per column, then the column names in the same order. Header fields go straight
 * into the zero-filled page, while entries and names are gathered in a buffer first, so their size
 * is known before they are copied. Jet3 and Jet4 share this path and differ in entry layout,
 * name-length width and the use of bytes 2 and 3.
 */
#include "table_definition.h"

#include "jet_write.h"

namespace fenwara::jetwrite {
namespace {

constexpr std::uint8_t kDefinitionPageType = 0x02;
constexpr std::uint8_t kUserTable = 0x4E;
constexpr std::uint8_t kSystemTable = 0x53;
constexpr std::uint16_t kGeneralSortOrder = 0x0409;
constexpr std::uint16_t kCodePage1252 = 1252;

// Column flags: fixed length, may be Null, and one Access always sets.
constexpr std::uint8_t kFixedFlag = 0x01;
constexpr std::uint8_t kNullableFlag = 0x02;
constexpr std::uint8_t kAlwaysSetFlag = 0x10;
// Jet4 text columns whose values may use the compressed form.
constexpr std::uint8_t kCompressedUnicodeFlag = 0x01;

std::uint8_t ColumnFlags(const Column& column) {
  std::uint8_t flags = kAlwaysSetFlag;
  if (column.fixed) {
    flags |= kFixedFlag;
  }
  // Jet keeps a Yes/No value in the row's null mask itself, so such a column has no separate Null
  // state.
  if (column.type != ColumnType::kBoolean) {
    flags |= kNullableFlag;
  }
  return flags;
}

// Fields sit back to back in 18 bytes, so several 16-bit values start at odd offsets; the column
// number is stored twice.
Bytes ColumnEntry3(const Column& column) {
  Bytes entry(18, 0);
  PutUint8(entry, 0, static_cast<std::uint8_t>(column.type));
  PutUint16(entry, 1, column.number);
  PutUint16(entry, 3, column.variable_index);
  PutUint16(entry, 5, column.number);
  PutUint16(entry, 7, 1);
  PutUint16(entry, 9, kGeneralSortOrder);
  PutUint16(entry, 11, kCodePage1252);
  PutUint8(entry, 13, ColumnFlags(column));
  PutUint16(entry, 14, column.fixed_offset);
  PutUint16(entry, 16, column.size);
  return entry;
}

// Puts the number, variable index, flags, offset and size at other positions than the 18-byte
// entry; bytes not set here stay zero.
Bytes ColumnEntry4(const Column& column) {
  Bytes entry(25, 0);
  PutUint8(entry, 0, static_cast<std::uint8_t>(column.type));
  PutUint16(entry, 5, column.number);
  PutUint16(entry, 7, column.variable_index);
  PutUint16(entry, 9, column.number);
  PutUint16(entry, 11, kGeneralSortOrder);
  PutUint8(entry, 15, ColumnFlags(column));
  if (column.type == ColumnType::kText || column.type == ColumnType::kMemo) {
    PutUint8(entry, 16, kCompressedUnicodeFlag);
  }
  PutUint16(entry, 21, column.fixed_offset);
  PutUint16(entry, 23, column.size);
  return entry;
}

}  // namespace

Bytes BuildTableDefinitionPage(const JetFormat& format, const TableDefinition& table) {
  Bytes page(format.page_size, 0);
  PutUint8(page, 0, kDefinitionPageType);
  PutUint8(page, 1, 0x01);
  if (format.IsJet3()) {
    PutUint8(page, 2, 'V');
    PutUint8(page, 3, 'C');
  }
  PutUint32(page, format.tdef_row_count_offset, table.row_count);
  const std::size_t counts = format.tdef_type_offset;
  const auto column_count = static_cast<std::uint16_t>(table.layout.columns.size());
  PutUint8(page, counts, table.system ? kSystemTable : kUserTable);
  PutUint16(page, counts + 1, column_count);
  PutUint16(page, counts + 3, table.layout.variable_count);
  PutUint16(page, counts + 5, column_count);
  // No indexes: both index counts stay zero.
  PutUint32(page, counts + 15, table.usage_map);
  PutUint32(page, counts + 19, table.free_map);

  Bytes definition;
  for (const Column& column : table.layout.columns) {
    const Bytes entry = format.IsJet3() ? ColumnEntry3(column) : ColumnEntry4(column);
    definition.insert(definition.end(), entry.begin(), entry.end());
  }
  for (const Column& column : table.layout.columns) {
    // The length prefix counts encoded bytes, not characters, and takes one byte in Jet3 and two
    // in Jet4.
    const Bytes name = EncodeName(format, "table " + table.name, column.name);
    if (format.IsJet3()) {
      definition.push_back(static_cast<std::uint8_t>(name.size()));
    } else {
      AppendUint16(definition, static_cast<std::uint16_t>(name.size()));
    }
    definition.insert(definition.end(), name.begin(), name.end());
  }
  const std::size_t end = format.tdef_columns_offset + definition.size();
  // Checked before the copy, which would otherwise run past the end of the page.
  if (end > format.page_size) {
    throw Error("table " + table.name + ": the column definitions need " + std::to_string(end) +
                " bytes, more than one page of " + std::to_string(format.page_size));
  }
  std::copy(definition.begin(), definition.end(),
            page.begin() + static_cast<std::ptrdiff_t>(format.tdef_columns_offset));
  // The stored length leaves out the page's first 8 bytes: an end of 300 is recorded as 292.
  PutUint32(page, 8, static_cast<std::uint32_t>(end - 8));
  // Jet3 already holds its two letters in these bytes, so only Jet4 records the free space here.
  if (!format.IsJet3()) {
    PutUint16(page, 2, static_cast<std::uint16_t>(format.page_size - end));
  }
  return page;
}

}  // namespace fenwara::jetwrite
