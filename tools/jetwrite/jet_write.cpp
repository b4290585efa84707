/*
 * Walks a parsed JSON description and feeds it to JetDatabaseWriter, table by table and row by
 * row. Small helpers check the shape of each object and raise Error with a context that names the
 * table or column. Row values are not inspected here but go to the writer as they are. Finish is
 * the last call, so an exception on the way leaves the output path without a new file.
 */
#include "jet_write.h"

#include <algorithm>
#include <string>
#include <vector>

#include "jet_database_writer.h"

namespace fenwara::jetwrite {
namespace {

using nlohmann::json;

// Turns a misspelt key into an error instead of ignoring it. Callers make sure first that the
// value is an object.
void RequireOnlyKeys(const json& object, std::initializer_list<std::string_view> keys,
                     const std::string& context) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      throw Error(context + ": unknown key \"" + key + "\"");
    }
  }
}

// The reference points into `object`, so it is valid only as long as the description lives and is
// unchanged.
const json& Member(const json& object, const std::string& key, const std::string& context) {
  const auto found = object.find(key);
  if (found == object.end()) {
    throw Error(context + ": \"" + key + "\" is missing");
  }
  return *found;
}

std::string StringMember(const json& object, const std::string& key, const std::string& context) {
  const json& value = Member(object, key, context);
  if (!value.is_string()) {
    throw Error(context + ": \"" + key + "\" must be a string");
  }
  return value.get<std::string>();
}

const json& ArrayMember(const json& object, const std::string& key, const std::string& context) {
  const json& value = Member(object, key, context);
  if (!value.is_array()) {
    throw Error(context + ": \"" + key + "\" must be an array");
  }
  return value;
}

JetVersion VersionOf(const json& description) {
  const std::string format = StringMember(description, "format", "description");
  if (format == "jet4") {
    return JetVersion::kJet4;
  }
  if (format == "jet3") {
    return JetVersion::kJet3;
  }
  throw Error("description: format must be \"jet4\" or \"jet3\", not \"" + format + "\"");
}

std::vector<ColumnDefinition> ColumnsOf(const json& table, const std::string& context) {
  std::vector<ColumnDefinition> columns;
  for (const json& column : ArrayMember(table, "columns", context)) {
    if (!column.is_object()) {
      throw Error(context + ": every column must be an object");
    }
    // The name is read before the other checks so that their messages can name the column.
    const std::string name = StringMember(column, "name", context + ", a column");
    const std::string column_context = context + ", column " + name;
    RequireOnlyKeys(column, {"name", "type", "size"}, column_context);
    ColumnDefinition definition{name, StringMember(column, "type", column_context), 0};
    if (definition.type == "text") {
      const json& size = Member(column, "size", column_context);
      // An unsigned number beyond the signed range becomes negative in this conversion and fails
      // the lower limit. After the test, the value fits an int.
      if (!size.is_number_integer() || size.get<std::int64_t>() < 1 ||
          size.get<std::int64_t>() > 255) {
        throw Error(column_context + ": a text column needs a size of 1 to 255 characters");
      }
      definition.size = size.get<int>();
    } else if (column.contains("size")) {
      // Other types keep the size 0 set above; a size given for them is refused, not dropped.
      throw Error(column_context + ": only text columns take a size");
    }
    columns.push_back(definition);
  }
  return columns;
}

}  // namespace

void WriteJetFile(const json& description, const std::filesystem::path& output) {
  if (!description.is_object()) {
    throw Error("description: must be a JSON object");
  }
  RequireOnlyKeys(description, {"format", "tables"}, "description");
  // VersionOf runs before the writer is constructed, so a wrong format fails before any writing
  // begins.
  JetDatabaseWriter writer(VersionOf(description), output);
  for (const json& table : ArrayMember(description, "tables", "description")) {
    if (!table.is_object()) {
      throw Error("description: every table must be an object");
    }
    const std::string name = StringMember(table, "name", "description, a table");
    const std::string context = "table " + name;
    RequireOnlyKeys(table, {"name", "columns", "rows", "indexes"}, context);
    // ColumnsOf is evaluated first, so a faulty column list throws before the new table is
    // started.
    writer.BeginTable(name, ColumnsOf(table, context));
    // A table without "rows" is allowed and stays empty.
    if (table.contains("rows")) {
      for (const json& row : ArrayMember(table, "rows", context)) {
        // A live row is a bare array; an object such as {"deleted": [7, "x"]} wraps a deleted one,
        // which keeps its position between its neighbours.
        if (row.is_object()) {
          RequireOnlyKeys(row, {"deleted"}, context + ", a deleted row");
          writer.AddDeletedRow(row.at("deleted"));
        } else {
          writer.AddRow(row);
        }
      }
    }
  }
  writer.Finish();
}

}  // namespace fenwara::jetwrite
