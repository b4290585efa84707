#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jet_database_writer.h"
#include "jet_format.h"
#include "little_endian.h"

// The columns of a table as the file lays them out: type codes, fixed-area offsets and
// positions among the variable-length columns.
namespace fenwara::jetwrite {

enum class ColumnType : std::uint8_t {
  kBoolean = 0x01,
  kByte = 0x02,
  kInteger = 0x03,
  kLong = 0x04,
  kCurrency = 0x05,
  kSingle = 0x06,
  kDouble = 0x07,
  kDateTime = 0x08,
  kText = 0x0A,
  kOle = 0x0B,  // only for the catalogue's property column, always Null
  kMemo = 0x0C,
};

std::optional<ColumnType> ColumnTypeFromName(std::string_view name);

struct Column {
  std::string name;
  ColumnType type;
  std::uint16_t number;          // position in the table, 0-based
  std::uint16_t size;            // bytes: fixed size, or the text's maximum in storage bytes
  std::uint16_t max_characters;  // text columns
  bool fixed;
  std::uint16_t fixed_offset;    // fixed columns: offset within the fixed area
  std::uint16_t variable_index;  // variable columns: index among them
};

struct TableLayout {
  std::vector<Column> columns;
  std::uint16_t variable_count = 0;
  std::size_t fixed_area_size = 0;
};

// Checks names, types and sizes and assigns the layout; throws Error naming the table.
TableLayout LayOutTable(const JetFormat& format, const std::string& table_name,
                        const std::vector<ColumnDefinition>& definitions);

// A table or column name in the file's text form (Jet4 UCS-2, Jet3 code page 1252).
Bytes EncodeName(const JetFormat& format, const std::string& context, const std::string& name);

}  // namespace fenwara::jetwrite
