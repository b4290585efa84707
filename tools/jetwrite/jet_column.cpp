/*
 * Turns column definitions into the positions a table's rows are built from, refusing bad input by
 * throwing Error with the table and column in the message. LayOutTable walks the definitions once,
 * in order: it checks the name through EncodeName, resolves the type through ColumnTypeFromName,
 * then gives the column either an offset in the fixed area or an index among the variable ones.
 * Running totals in the layout supply both, so the order of the definitions decides the result.
 */
#include "jet_column.h"

#include <algorithm>
#include <set>

#include "jet_text.h"
#include "jet_write.h"

namespace fenwara::jetwrite {
namespace {

// Jet limits object names to 64 characters.
constexpr std::size_t kMaxNameCharacters = 64;

// Bytes a column takes in the fixed area. A Boolean takes none, and the variable types also give
// 0, though LayOutTable asks only for fixed ones.
std::uint16_t FixedSize(ColumnType type) {
  switch (type) {
    case ColumnType::kBoolean:
      return 0;
    case ColumnType::kByte:
      return 1;
    case ColumnType::kInteger:
      return 2;
    case ColumnType::kLong:
    case ColumnType::kSingle:
      return 4;
    case ColumnType::kCurrency:
    case ColumnType::kDouble:
    case ColumnType::kDateTime:
      return 8;
    case ColumnType::kText:
    case ColumnType::kOle:
    case ColumnType::kMemo:
      break;
  }
  return 0;
}

bool IsVariable(ColumnType type) {
  return type == ColumnType::kText || type == ColumnType::kMemo || type == ColumnType::kOle;
}

// Folds A to Z alone, so names differing in the case of an accented letter count as different.
std::string Lowered(const std::string& name) {
  std::string lowered = name;
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lowered;
}

}  // namespace

std::optional<ColumnType> ColumnTypeFromName(std::string_view name) {
  static constexpr std::pair<std::string_view, ColumnType> kNames[] = {
      {"byte", ColumnType::kByte},       {"integer", ColumnType::kInteger},
      {"long", ColumnType::kLong},       {"single", ColumnType::kSingle},
      {"double", ColumnType::kDouble},   {"currency", ColumnType::kCurrency},
      {"boolean", ColumnType::kBoolean}, {"datetime", ColumnType::kDateTime},
      {"text", ColumnType::kText},       {"memo", ColumnType::kMemo},
  };
  for (const auto& [text, type] : kNames) {
    if (text == name) {
      return type;
    }
  }
  return std::nullopt;
}

Bytes EncodeName(const JetFormat& format, const std::string& context, const std::string& name) {
  const auto utf16 = Utf16FromUtf8(name);
  if (!utf16) {
    throw Error(context + ": the name is not valid UTF-8");
  }
  // Counted in UTF-16 units: a character outside the basic plane counts as two of the 64.
  if (utf16->empty() || utf16->size() > kMaxNameCharacters) {
    throw Error(context + ": a name needs 1 to 64 characters");
  }
  Bytes encoded;
  if (format.IsJet3()) {
    auto bytes = EncodeJet3Text(*utf16);
    if (!bytes) {
      throw Error(context + ": the name has a character that code page 1252 lacks");
    }
    encoded = std::move(*bytes);
  } else {
    for (char16_t unit : *utf16) {
      AppendUint16(encoded, static_cast<std::uint16_t>(unit));
    }
  }
  return encoded;
}

TableLayout LayOutTable(const JetFormat& format, const std::string& table_name,
                        const std::vector<ColumnDefinition>& definitions) {
  const std::string context = "table " + table_name;
  if (definitions.empty()) {
    throw Error(context + ": a table needs at least one column");
  }
  if (definitions.size() > format.max_columns) {
    throw Error(context + ": more than 255 columns");
  }
  TableLayout layout;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    const ColumnDefinition& definition = definitions[i];
    const std::string column_context = context + ", column " + definition.name;
    // Called for its checks; the encoded bytes are dropped here.
    EncodeName(format, column_context, definition.name);
    if (!seen.insert(Lowered(definition.name)).second) {
      throw Error(column_context + ": the name is used twice");
    }
    // ColumnTypeFromName does not know "ole", so the type is let in here, for the catalogue's own
    // table.
    const auto type = definition.type == "ole" ? std::optional<ColumnType>(ColumnType::kOle)
                                               : ColumnTypeFromName(definition.type);
    if (!type) {
      throw Error(column_context + ": unknown type \"" + definition.type + "\"");
    }
    Column column{
        definition.name, *type, static_cast<std::uint16_t>(i), 0, 0, !IsVariable(*type), 0, 0};
    if (*type == ColumnType::kText) {
      if (definition.size < 1 || definition.size > 255) {
        throw Error(column_context + ": a text column needs a size of 1 to 255 characters");
      }
      column.max_characters = static_cast<std::uint16_t>(definition.size);
      // Jet4 keeps two bytes a character: a size of 50 gives 100 bytes there and 50 in Jet3.
      column.size =
          static_cast<std::uint16_t>(format.IsJet3() ? definition.size : definition.size * 2);
    } else if (definition.size != 0) {
      throw Error(column_context + ": only text columns take a size");
    }
    if (column.fixed) {
      column.size = FixedSize(*type);
      // The offset is the total before this column is added. Long, boolean, integer get offsets 0,
      // 4 and 4 and leave a total of 6: the boolean shares its offset with the column after it.
      column.fixed_offset = static_cast<std::uint16_t>(layout.fixed_area_size);
      layout.fixed_area_size += column.size;
    } else {
      column.variable_index = layout.variable_count++;
    }
    layout.columns.push_back(column);
  }
  return layout;
}

}  // namespace fenwara::jetwrite
