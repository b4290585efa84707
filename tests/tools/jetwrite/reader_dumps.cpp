/*
 * Reads a Jet file back through libmdb or through a Node script and returns both results in one
 * JSON shape, so tests can hold either against the same expected rows. The libmdb path binds a
 * text buffer to each column, fetches row after row and lets ValueOf turn the text, the null flag
 * or the raw bytes into a JSON value. The script path collects the JSON printed by dump.mjs and
 * parses it.
 */
#include "reader_dumps.h"

#include <mdbtools.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fenwara::jetwrite::testing {
namespace {

using nlohmann::json;

constexpr std::size_t kBindSize = 1 << 18;  // room for the longest memo of the tests

// Copies the bytes because a field can start at any offset in the page, where reading a double
// directly could be misaligned.
double StoredDouble(const unsigned char* bytes) {
  double value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// Numbers come from libmdb's text forms; a date from the 8 bytes libmdb locates, since this
// libmdb version leaves days before 1899-12-30 undecoded.
json ValueOf(MdbHandle* mdb, MdbColumn* column, const MdbField& field, const char* bound) {
  // Jet keeps a boolean in the row's null bitmap, so the flag is the value itself; this test must
  // come before the general null check.
  if (column->col_type == MDB_BOOL) {
    return !field.is_null;
  }
  if (field.is_null) {
    return nullptr;
  }
  switch (column->col_type) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
      return std::stoll(bound);
    case MDB_FLOAT:
    case MDB_DOUBLE:
      return std::stod(bound);
    case MDB_DATETIME:
      return json{
          {"days", StoredDouble(static_cast<const unsigned char*>(mdb->pg_buf) + field.start)}};
    default:
      return std::string(bound);
  }
}

}  // namespace

json DumpWithLibmdb(const std::filesystem::path& file) {
  MdbHandle* mdb = mdb_open(file.c_str(), MDB_NOFLAGS);
  if (mdb == nullptr) {
    throw std::runtime_error("libmdb cannot open " + file.string());
  }
  // libmdb writes up to this many bytes into a bound buffer, so the buffers below must have the
  // same size.
  mdb_set_bind_size(mdb, kBindSize);
  json tables = json::array();
  if (mdb_read_catalog(mdb, MDB_TABLE) == nullptr) {
    mdb_close(mdb);
    throw std::runtime_error("libmdb cannot read the catalogue of " + file.string());
  }
  for (unsigned i = 0; i < mdb->num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
    if (!mdb_is_user_table(entry)) {
      continue;
    }
    MdbTableDef* table = mdb_read_table(entry);
    if (table == nullptr) {
      mdb_close(mdb);
      throw std::runtime_error(std::string("libmdb cannot read table ") + entry->object_name);
    }
    mdb_read_columns(table);
    mdb_rewind_table(table);
    std::vector<std::vector<char>> buffers(table->num_cols, std::vector<char>(kBindSize));
    for (unsigned c = 0; c < table->num_cols; ++c) {
      mdb_bind_column(table, static_cast<int>(c + 1), buffers[c].data(), nullptr);
    }
    std::vector<MdbField> fields(table->num_cols);
    json rows = json::array();
    while (mdb_fetch_row(table)) {
      int start = 0;
      size_t size = 0;
      // mdb_fetch_row has already moved cur_row past the row it read, hence the minus one. The
      // upper bits of the start are row flags, which the mask 0x1FFF removes.
      mdb_find_row(mdb, static_cast<int>(table->cur_row - 1), &start, &size);
      mdb_crack_row(table, start & 0x1FFF, size, fields.data());
      json row = json::array();
      for (unsigned c = 0; c < table->num_cols; ++c) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
        row.push_back(ValueOf(mdb, column, fields[c], buffers[c].data()));
      }
      rows.push_back(std::move(row));
    }
    tables.push_back({{"name", entry->object_name}, {"rows", std::move(rows)}});
    mdb_free_tabledef(table);
  }
  mdb_close(mdb);
  return {{"tables", std::move(tables)}};
}

json DumpWithMdbReader(const std::filesystem::path& file) {
  const std::string command = "node " FENWARA_JET_VERIFY_DIR "/dump.mjs '" + file.string() + "'";
  // The deleter closes the pipe on every way out, including a parse error.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) {
    throw std::runtime_error("cannot run " + command);
  }
  std::string output;
  char chunk[65536];
  std::size_t read = 0;
  while ((read = std::fread(chunk, 1, sizeof chunk, pipe.get())) > 0) {
    output.append(chunk, read);
  }
  json dump = json::parse(output);
  // Keep only what both dumps share.
  for (json& table : dump["tables"]) {
    table.erase("columns");
  }
  return dump;
}

}  // namespace fenwara::jetwrite::testing
