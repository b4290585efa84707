#include "jet/table_store.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "jet/jet_engine.h"
#include "jet/reader_process.h"
#include "jet/storage_order.h"
#include "jet/wire_format.h"
#include "text/cp1252.h"

namespace fenwara::jet {
namespace {

// The collation of every text column: Jet compares texts ignoring letter case.
constexpr const char* kTextCollation = "JETTEXT";
// Rows go into each table in storage order, so the rowid is the storage order. Its names
// stop naming it in a table that has a column of that name; the first name no column of the
// file takes is used.
constexpr const char* kRowidNames[] = {"_rowid_", "rowid", "oid"};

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

std::string Quoted(std::string_view name) {
  std::string quoted = "\"";
  for (const char c : name) {
    quoted.push_back(c);
    if (c == '"') {
      quoted.push_back('"');
    }
  }
  quoted.push_back('"');
  return quoted;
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

int AuthorizeRead(void* context, int action, const char* table, const char*, const char*,
                  const char*) {
  auto* store = static_cast<CTableStore*>(context);
  if (store->m_collectReads && action == SQLITE_READ && table != nullptr) {
    const auto found = store->m_tableByName.find(table);
    if (found != store->m_tableByName.end()) {
      bool seen = false;
      for (const std::size_t index : store->m_readTables) {
        seen = seen || index == found->second;
      }
      if (!seen) {
        store->m_readTables.push_back(found->second);
      }
    }
  }
  return SQLITE_OK;
}

CTableStore::CTableStore(std::vector<CatalogTable> catalog) : m_catalog(std::move(catalog)) {
  // SQLite's count of the memory it holds takes a lock on every allocation, millions per run,
  // and nothing reads it. The setting only takes before SQLite first starts; later it is
  // refused and changes nothing.
  static const int memoryStatusOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  static_cast<void>(memoryStatusOff);
  // An empty file name: a private temporary database that spills to disk when large. Only
  // this object uses the connection, one call at a time, so it needs no lock of its own.
  if (sqlite3_open_v2("", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    const std::string description = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
    sqlite3_close(m_db);
    throw JetError(description);
  }
  sqlite3_create_collation_v2(m_db, kTextCollation, SQLITE_UTF8, nullptr, CompareJetText, nullptr);
  sqlite3_set_authorizer(m_db, AuthorizeRead, this);
  Execute("PRAGMA journal_mode=OFF");
  Execute("PRAGMA synchronous=OFF");
  // The private file stays in the system's file cache; a small page cache of our own keeps
  // the resident memory low at no measurable cost in time.
  Execute("PRAGMA cache_size=-16384");
  CreateSchema();
}

CTableStore::~CTableStore() {
  sqlite3_close_v2(m_db);
}

void CTableStore::Execute(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string description = error != nullptr ? error : sqlite3_errmsg(m_db);
    sqlite3_free(error);
    throw JetError(description);
  }
}

void CTableStore::CreateSchema() {
  for (std::size_t i = 0; i < m_catalog.size(); ++i) {
    const CatalogTable& table = m_catalog[i];
    std::string sql = "CREATE TABLE " + Quoted(table.name) + " (";
    for (const CatalogColumn& column : table.columns) {
      sql += (&column == &table.columns.front() ? "" : ", ") + Quoted(column.name) + " " +
             DeclaredName(column.type);
      if (column.type == JetType::Text) {
        sql += std::string(" COLLATE ") + kTextCollation;
      }
    }
    if (table.columns.empty()) {
      sql += "\"\" JETOTHER_BLOB";
    }
    sql += ")";
    Execute(sql);
    m_tableByName.emplace(table.name, i);
  }
  for (const char* name : kRowidNames) {
    bool taken = false;
    for (const CatalogTable& table : m_catalog) {
      for (const CatalogColumn& column : table.columns) {
        taken = taken || text::EqualIgnoringCaseCp1252(column.name, name);
      }
    }
    if (!taken) {
      m_rowidName = name;
      break;
    }
  }
}

sqlite3_stmt* CTableStore::PrepareRaw(std::string_view sql, std::string* error) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
      SQLITE_OK) {
    if (error != nullptr) {
      *error = sqlite3_errmsg(m_db);
    }
    sqlite3_finalize(statement);
    return nullptr;
  }
  return statement;
}

ParsedQuery CTableStore::Parse(std::string_view sql) {
  // The text as written decides whether it is accepted, and which tables it reads.
  m_readTables.clear();
  m_collectReads = true;
  std::string error;
  sqlite3_stmt* asWritten = PrepareRaw(sql, &error);
  m_collectReads = false;
  if (asWritten == nullptr) {
    throw JetError(error);
  }
  ParsedQuery query;
  query.tables = m_readTables;
  query.statement = asWritten;
  const auto ordered =
      m_rowidName.empty() ? std::nullopt : WithStorageOrderTieBreak(sql, m_rowidName);
  if (ordered) {
    if (sqlite3_stmt* tieBroken = PrepareRaw(*ordered, nullptr)) {
      sqlite3_finalize(asWritten);
      query.statement = tieBroken;
    }
  }
  query.indexes = IndexesForQuery(sql);
  const int columns = sqlite3_column_count(query.statement);
  for (int n = 0; n < columns; ++n) {
    query.columnTypes.push_back(TypeOfDeclared(sqlite3_column_decltype(query.statement, n)));
  }
  return query;
}

void CTableStore::Load(std::size_t index, CReaderProcess& reader) {
  CatalogTable& table = m_catalog[index];
  std::string sql = "INSERT INTO " + Quoted(table.name);
  if (table.columns.empty()) {
    sql += " DEFAULT VALUES";
  } else {
    std::string names;
    std::string marks;
    for (const CatalogColumn& column : table.columns) {
      names += (names.empty() ? "" : ", ") + Quoted(column.name);
      marks += marks.empty() ? "?" : ", ?";
    }
    sql += " (" + names + ") VALUES (" + marks + ")";
  }
  Execute("BEGIN");
  sqlite3_stmt* insert = nullptr;
  try {
    std::string error;
    insert = PrepareRaw(sql, &error);
    if (insert == nullptr) {
      throw JetError(error);
    }
    const int columns = static_cast<int>(table.columns.size());
    for (;;) {
      const CReaderProcess::Message message = reader.Next();
      if (message.kind == wire::MessageKind::End) {
        break;
      }
      if (message.kind != wire::MessageKind::Row) {
        BrokenStream();
      }
      wire::PayloadReader payload(message.payload, message.size);
      for (int n = 1; n <= columns; ++n) {
        BindValue(insert, n, payload);
      }
      if (!payload.AtEnd()) {
        BrokenStream();
      }
      if (sqlite3_step(insert) != SQLITE_DONE) {
        throw JetError(sqlite3_errmsg(m_db));
      }
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Execute("COMMIT");
    table.loaded = true;
  } catch (...) {
    sqlite3_finalize(insert);
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void CTableStore::BuildIndexes(const std::vector<IndexRequest>& indexes) {
  for (const IndexRequest& index : indexes) {
    std::string key = index.table;
    std::string columns;
    for (const std::string& column : index.columns) {
      key += "," + column;
      columns += (columns.empty() ? "" : ", ") + Quoted(column);
    }
    for (char& c : key) {
      c = static_cast<char>(text::FoldCaseCp1252(static_cast<unsigned char>(c)));
    }
    if (std::find(m_builtIndexes.begin(), m_builtIndexes.end(), key) != m_builtIndexes.end()) {
      continue;
    }
    m_builtIndexes.push_back(key);
    const std::string sql = "CREATE INDEX \"fenwara_index_" +
                            std::to_string(m_builtIndexes.size()) + "\" ON " + Quoted(index.table) +
                            " (" + columns + ")";
    sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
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
