#include "jet/table_store.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>

#include "jet/jet_engine.h"
#include "jet/jet_texts.h"
#include "jet/reader_process.h"
#include "jet/storage_order.h"
#include "jet/wire_format.h"
#include "text/cp1252.h"

namespace fenwara::jet {
namespace {

// The collation of every text column: Jet compares texts ignoring letter case.
constexpr const char* kTextCollation = "JETTEXT";
// Rows go into each table in storage order, so the rowid is the storage order; no column of
// the engine's own naming takes its name.
constexpr const char* kRowidName = "rowid";

// Declared column types. Besides naming the Jet type, each gives SQLite the affinity that
// keeps the stored value as it is (see SQLite's rules on "INT", "TEXT", "REAL", "BLOB").
struct DeclaredType {
  JetType type;
  const char* name;
};
constexpr DeclaredType kDeclaredTypes[] = {
    {JetType::Boolean, "JETBOOLEAN_INT"},   {JetType::Byte, "JETBYTE_INT"},
    {JetType::Integer, "JETINTEGER_INT"},   {JetType::Long, "JETLONG_INT"},
    {JetType::Currency, "JETCURRENCY_INT"}, {JetType::Single, "JETSINGLE_REAL"},
    {JetType::Double, "JETDOUBLE_REAL"},    {JetType::Date, "JETDATE_REAL"},
    {JetType::Text, "JETTEXT_TEXT"},        {JetType::Other, "JETOTHER_BLOB"},
};

const char* DeclaredName(JetType type) {
  for (const DeclaredType& declared : kDeclaredTypes) {
    if (declared.type == type) {
      return declared.name;
    }
  }
  return "JETOTHER_BLOB";
}

// Columns of expressions have no declared type: Null then stands for "take the stored class".
JetType TypeOfDeclared(const char* name) {
  if (name != nullptr) {
    for (const DeclaredType& declared : kDeclaredTypes) {
      if (std::strcmp(declared.name, name) == 0) {
        return declared.type;
      }
    }
  }
  return JetType::Null;
}

int CompareJetText(void*, int sizeA, const void* a, int sizeB, const void* b) {
  return text::CompareIgnoringCaseCp1252(
      std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(sizeA)),
      std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(sizeB)));
}

[[noreturn]] void BrokenStream() {
  throw ReaderProcessError{ReaderBreakdown::BrokenStream};
}

// Binds one value of a Row message to parameter n.
void BindValue(sqlite3_stmt* insert, int n, wire::PayloadReader& payload) {
  std::uint8_t tag = 0;
  if (!payload.Get(tag)) {
    BrokenStream();
  }
  bool ok = true;
  switch (static_cast<JetType>(tag)) {
    case JetType::Null:
      sqlite3_bind_null(insert, n);
      break;
    case JetType::Boolean: {
      std::uint8_t yes = 0;
      ok = payload.Get(yes);
      sqlite3_bind_int(insert, n, yes != 0 ? -1 : 0);  // Jet's True is -1
      break;
    }
    case JetType::Byte: {
      std::uint8_t value = 0;
      ok = payload.Get(value);
      sqlite3_bind_int(insert, n, value);
      break;
    }
    case JetType::Integer: {
      std::int16_t value = 0;
      ok = payload.Get(value);
      sqlite3_bind_int(insert, n, value);
      break;
    }
    case JetType::Long: {
      std::int32_t value = 0;
      ok = payload.Get(value);
      sqlite3_bind_int(insert, n, value);
      break;
    }
    case JetType::Currency: {
      std::int64_t value = 0;
      ok = payload.Get(value);
      sqlite3_bind_int64(insert, n, value);
      break;
    }
    case JetType::Single: {
      float value = 0;
      ok = payload.Get(value);
      sqlite3_bind_double(insert, n, static_cast<double>(value));
      break;
    }
    case JetType::Double:
    case JetType::Date: {
      double value = 0;
      ok = payload.Get(value);
      sqlite3_bind_double(insert, n, value);
      break;
    }
    case JetType::Text: {
      std::string_view value;
      ok = payload.GetText(value);
      // The payload outlives the step that copies it into the table.
      sqlite3_bind_text(insert, n, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
      break;
    }
    case JetType::Other:
      sqlite3_bind_zeroblob(insert, n, 0);
      break;
    default:
      ok = false;
  }
  if (!ok) {
    BrokenStream();
  }
}

}  // namespace

CTableStore::CTableStore(CJetFile file, std::vector<std::string> tableNames)
    : m_file(std::move(file)) {
  // SQLite's count of the memory it holds takes a lock on every allocation, millions per run,
  // and nothing reads it. The setting only takes before SQLite first starts; later it is
  // refused and changes nothing.
  static const int memoryStatusOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  static_cast<void>(memoryStatusOff);
  // An empty file name: a private temporary database that spills to disk when large. Only
  // this object uses the connection, one call at a time, so it needs no lock of its own.
  sqlite3* opened = nullptr;
  const int status = sqlite3_open_v2(
      "", &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  m_db.reset(opened);  // closed by its owner, also when the open failed half-way
  if (status != SQLITE_OK ||
      sqlite3_create_collation_v2(m_db.get(), kTextCollation, SQLITE_UTF8, nullptr, CompareJetText,
                                  nullptr) != SQLITE_OK) {
    throw JetError(texts::QueryEngineNotStarted());
  }
  Execute("PRAGMA journal_mode=OFF");
  Execute("PRAGMA synchronous=OFF");
  // The private file stays in the system's file cache; a small page cache of our own keeps
  // the resident memory low at no measurable cost in time.
  Execute("PRAGMA cache_size=-16384");
  for (std::string& name : tableNames) {
    CatalogTable& table = m_catalog.emplace_back();
    table.shownName = text::Cp1252FromUtf8(name);
    if (text::Utf8FromCp1252(table.shownName) == name) {
      table.sqlName = table.shownName;
    }
    table.fileName = std::move(name);
  }
}

CTableStore::~CTableStore() = default;

std::vector<std::string> CTableStore::TableNames() const {
  std::vector<std::string> names;
  for (const CatalogTable& table : m_catalog) {
    names.push_back(table.shownName);
  }
  return names;
}

void CTableStore::Execute(const std::string& sql) {
  const int status = sqlite3_exec(m_db.get(), sql.c_str(), nullptr, nullptr, nullptr);
  if (status != SQLITE_OK) {
    throw JetError(texts::QueryFailed(sqlite3_extended_errcode(m_db.get())));
  }
}

SqliteStatement CTableStore::PrepareRaw(std::string_view sql, int* error) {
  sqlite3_stmt* prepared = nullptr;
  const int status =
      sqlite3_prepare_v2(m_db.get(), sql.data(), static_cast<int>(sql.size()), &prepared, nullptr);
  SqliteStatement statement(prepared);
  if (status != SQLITE_OK) {
    if (error != nullptr) {
      *error = status;
    }
    return nullptr;
  }
  return statement;
}

std::optional<std::size_t> CTableStore::FindTable(std::string_view name) {
  for (std::size_t i = 0; i < m_catalog.size(); ++i) {
    if (m_catalog[i].sqlName && text::EqualIgnoringCaseCp1252(*m_catalog[i].sqlName, name)) {
      return i;
    }
  }
  return std::nullopt;
}

void CTableStore::Describe(const std::vector<std::size_t>& tables) {
  std::vector<std::size_t> unknown;
  for (const std::size_t index : tables) {
    if (m_catalog[index].failure) {
      throw JetError(*m_catalog[index].failure);
    }
    if (!m_catalog[index].described) {
      unknown.push_back(index);
    }
  }
  if (unknown.empty()) {
    return;
  }
  try {
    DescribeFromFile(unknown);
  } catch (const JetError&) {
    if (unknown.size() == 1) {
      throw;
    }
    // One reader read them all; one reader per table tells which of them is damaged.
    for (const std::size_t index : unknown) {
      DescribeFromFile({index});
    }
  }
}

void CTableStore::DescribeFromFile(const std::vector<std::size_t>& tables) {
  std::vector<std::string> names;
  for (const std::size_t index : tables) {
    names.push_back(m_catalog[index].fileName);
  }
  std::vector<std::vector<FileColumn>> described;
  try {
    described = m_file.Columns(names, m_catalog[tables.front()].shownName);
  } catch (const JetError& error) {
    if (tables.size() == 1) {
      m_catalog[tables.front()].failure = error.Description();
    }
    throw;
  }
  for (std::size_t i = 0; i < tables.size(); ++i) {
    CatalogTable& table = m_catalog[tables[i]];
    for (const FileColumn& column : described[i]) {
      NamedColumn& named = table.columns.emplace_back();
      named.type = column.type;
      const std::string cp1252 = text::Cp1252FromUtf8(column.name);
      if (text::Utf8FromCp1252(cp1252) == column.name) {
        named.name = cp1252;
      }
    }
    table.described = true;
  }
}

const std::vector<NamedColumn>& CTableStore::Columns(std::size_t table) {
  return m_catalog[table].columns;
}

std::string CTableStore::ColumnDefinition(const CatalogTable& table, std::size_t position) const {
  const JetType type = table.columns[position].type;
  std::string definition = "c" + std::to_string(position) + " " + DeclaredName(type);
  if (type == JetType::Text) {
    definition += std::string(" COLLATE ") + kTextCollation;
  }
  return definition;
}

std::size_t CTableStore::CopyFor(std::size_t index, const std::vector<std::size_t>& columns) {
  CatalogTable& table = m_catalog[index];
  for (std::size_t k = 0; k < table.copies.size(); ++k) {
    const std::vector<std::size_t>& held = table.copies[k].columns;
    if (std::includes(held.begin(), held.end(), columns.begin(), columns.end())) {
      return k;
    }
  }
  // A copy not filled yet takes the further columns as they are.
  for (std::size_t k = 0; k < table.copies.size(); ++k) {
    StoredCopy& copy = table.copies[k];
    if (!copy.filled) {
      for (const std::size_t column : columns) {
        if (!std::binary_search(copy.columns.begin(), copy.columns.end(), column)) {
          Execute("ALTER TABLE " + copy.identifier + " ADD COLUMN " +
                  ColumnDefinition(table, column));
          copy.columns.insert(std::lower_bound(copy.columns.begin(), copy.columns.end(), column),
                              column);
        }
      }
      return k;
    }
  }
  // A filled copy is never changed: a wider one is read anew.
  StoredCopy copy;
  copy.identifier = "t" + std::to_string(index) + "_" + std::to_string(table.copies.size());
  if (!table.copies.empty()) {
    const std::vector<std::size_t>& previous = table.copies.back().columns;
    std::set_union(previous.begin(), previous.end(), columns.begin(), columns.end(),
                   std::back_inserter(copy.columns));
  } else {
    copy.columns = columns;
  }
  std::string sql = "CREATE TABLE " + copy.identifier + " (";
  for (const std::size_t column : copy.columns) {
    sql += (column == copy.columns.front() ? "" : ", ") + ColumnDefinition(table, column);
  }
  Execute(sql + ")");
  table.copies.push_back(std::move(copy));
  return table.copies.size() - 1;
}

ParsedQuery CTableStore::Parse(std::string_view sql) {
  const CNamedStatement named = NameStatement(sql, *this);
  ParsedQuery query;
  std::map<std::size_t, std::string> identifiers;
  for (const std::size_t table : named.tables) {
    std::vector<std::size_t> columns;
    if (const auto used = named.columnsUsed.find(table); used != named.columnsUsed.end()) {
      columns = used->second;
    }
    if (columns.empty()) {
      // A statement that names no column of the table still counts its rows: the first
      // column carries them.
      if (m_catalog[table].columns.empty()) {
        throw JetError(texts::TableDamaged(m_catalog[table].shownName));
      }
      columns.push_back(0);
    }
    const std::size_t copy = CopyFor(table, columns);
    identifiers[table] = m_catalog[table].copies[copy].identifier;
    query.copies.emplace_back(table, copy);
  }
  const std::string rendered = named.Render(identifiers);
  int error = SQLITE_OK;
  query.statement = PrepareRaw(rendered, &error);
  if (!query.statement) {
    throw JetError(texts::QueryFailed(error));
  }
  if (const std::optional<std::string> ordered = WithStorageOrderTieBreak(rendered, kRowidName)) {
    if (SqliteStatement tieBroken = PrepareRaw(*ordered, nullptr)) {
      query.statement = std::move(tieBroken);
    }
  }
  query.indexes = IndexesForQuery(rendered);
  const int columns = sqlite3_column_count(query.statement.get());
  for (int n = 0; n < columns; ++n) {
    query.columnTypes.push_back(TypeOfDeclared(sqlite3_column_decltype(query.statement.get(), n)));
  }
  return query;
}

void CTableStore::Fill(const ParsedQuery& query) {
  for (const auto& [table, copy] : query.copies) {
    if (m_catalog[table].failure) {
      throw JetError(*m_catalog[table].failure);
    }
    if (!m_catalog[table].copies[copy].filled) {
      FillCopy(table, m_catalog[table].copies[copy]);
    }
  }
  BuildIndexes(query.indexes);
}

// Fills a stored table from the Row messages of a reader, in one transaction; on any failure
// nothing of the table stays.
void CTableStore::FillCopy(std::size_t index, StoredCopy& copy) {
  CatalogTable& table = m_catalog[index];
  std::string names;
  std::string marks;
  for (const std::size_t column : copy.columns) {
    names += (names.empty() ? "c" : ", c") + std::to_string(column);
    marks += marks.empty() ? "?" : ", ?";
  }
  int error = SQLITE_OK;
  SqliteStatement insert = PrepareRaw(
      "INSERT INTO " + copy.identifier + " (" + names + ") VALUES (" + marks + ")", &error);
  if (!insert) {
    throw JetError(texts::QueryFailed(error));
  }
  Execute("BEGIN");
  try {
    const std::unique_ptr<CReaderProcess> reader = m_file.Rows(table.fileName, copy.columns);
    const int columns = static_cast<int>(copy.columns.size());
    for (;;) {
      const CReaderProcess::Message message = reader->Next();
      if (message.kind == wire::MessageKind::End) {
        break;
      }
      if (message.kind != wire::MessageKind::Row) {
        BrokenStream();
      }
      wire::PayloadReader payload(message.payload, message.size);
      for (int n = 1; n <= columns; ++n) {
        BindValue(insert.get(), n, payload);
      }
      if (!payload.AtEnd()) {
        BrokenStream();
      }
      if (sqlite3_step(insert.get()) != SQLITE_DONE) {
        throw JetError(texts::QueryFailed(sqlite3_extended_errcode(m_db.get())));
      }
      sqlite3_reset(insert.get());
    }
    Execute("COMMIT");
    copy.filled = true;
  } catch (const ReaderProcessError& failure) {
    sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    table.failure = m_file.DescribeRowsFailure(failure, table.shownName);
    throw JetError(*table.failure);
  } catch (...) {
    sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void CTableStore::BuildIndexes(const std::vector<IndexRequest>& indexes) {
  for (const IndexRequest& index : indexes) {
    std::string key = index.table;
    std::string columns;
    for (const std::string& column : index.columns) {
      key += "," + column;
      columns += (columns.empty() ? "" : ", ") + column;
    }
    if (std::find(m_builtIndexes.begin(), m_builtIndexes.end(), key) != m_builtIndexes.end()) {
      continue;
    }
    m_builtIndexes.push_back(key);
    // The engine's own names only: bare, and never a keyword.
    const std::string sql = "CREATE INDEX i" + std::to_string(m_builtIndexes.size()) + " ON " +
                            index.table + " (" + columns + ")";
    // An index the SQL engine refuses is left out: the query then simply runs without it.
    sqlite3_exec(m_db.get(), sql.c_str(), nullptr, nullptr, nullptr);
  }
}

JetValue CTableStore::ValueAt(sqlite3_stmt* statement, int n, JetType declared) {
  return ToJetValue(ViewAt(statement, n, declared));
}

JetValueView CTableStore::ViewAt(sqlite3_stmt* statement, int n, JetType declared) {
  JetValueView value;
  switch (sqlite3_column_type(statement, n)) {
    case SQLITE_NULL:
      break;
    case SQLITE_INTEGER:
      value.type = declared == JetType::Null ? JetType::Long : declared;
      value.integer = sqlite3_column_int64(statement, n);
      if (value.type == JetType::Boolean) {
        value.integer = value.integer != 0 ? 1 : 0;
      }
      break;
    case SQLITE_FLOAT:
      value.type = declared == JetType::Null ? JetType::Double : declared;
      value.real = sqlite3_column_double(statement, n);
      break;
    case SQLITE_TEXT: {
      value.type = JetType::Text;
      const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, n));
      value.text = {bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, n))};
      break;
    }
    default:
      value.type = JetType::Other;
  }
  return value;
}

}  // namespace fenwara::jet
