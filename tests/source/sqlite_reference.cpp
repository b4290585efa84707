/*
 * Copies the tables a plan names from a Jet file into an SQLite database in memory, runs the
 * plan's SQL text there and returns the rows. ReferenceRows drives this: it registers the text
 * collation, has LoadTable copy each table through Bind, extends the sorting and turns each result
 * cell back with ValueAt. SQLite has fewer types than Jet, so the Jet type travels as the declared
 * type of the column: DeclaredName writes it and TypeOfDeclared reads it back. The collation must
 * be registered before the first table is created, because text columns refer to it.
 */
#include "sqlite_reference.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "jet/jet_file.h"
#include "jet/row_decoder.h"
#include "text/cp1252.h"

namespace fenwara::testing {
namespace {

using jet::JetType;
using jet::JetValue;
using jet::JetValueView;

// The list is searched by type when a table is created and by name when a result is read, so both
// types and names must be unique in it.
struct DeclaredType {
  JetType type;
  const char* name;
};
// Each name holds the word that gives SQLite the affinity keeping the value as it is.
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

// SQLite gives a null name for a result column that is an expression and not a plain table column;
// such a column, like an unknown name, counts as JetType::Null.
JetType TypeOfDeclared(const char* name) {
  for (const DeclaredType& declared : kDeclaredTypes) {
    if (name != nullptr && std::strcmp(declared.name, name) == 0) {
      return declared.type;
    }
  }
  return JetType::Null;
}

// SQLite passes lengths and not terminated strings, hence the views. The collation is registered
// as UTF-8, which keeps SQLite from converting the bytes of a UTF-8 database, so the Cp1252
// comparison sees them as they were stored.
int CompareJetText(void*, int sizeA, const void* a, int sizeB, const void* b) {
  return text::CompareIgnoringCaseCp1252(
      std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(sizeA)),
      std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(sizeB)));
}

// Quoted names may contain spaces or be SQL keywords.
std::string Quoted(const std::string& name) {
  return "\"" + name + "\"";
}

// One deleter serves both handle types by overloading. A connection cannot be closed while a
// statement on it is still open, so a Statement must be declared after its Connection and is then
// destroyed first.
struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;
using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

void Execute(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
  }
}

Statement Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* prepared = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &prepared, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
  }
  return Statement(prepared);
}

void Bind(sqlite3_stmt* insert, int n, const JetValueView& value) {
  switch (value.type) {
    case JetType::Null:
      sqlite3_bind_null(insert, n);
      break;
    case JetType::Boolean:
      // ValueAt turns this back: a true value goes in as -1 and comes out as 1.
      sqlite3_bind_int(insert, n, value.integer != 0 ? -1 : 0);  // Jet's True
      break;
    case JetType::Byte:
    case JetType::Integer:
    case JetType::Long:
    case JetType::Currency:
      sqlite3_bind_int64(insert, n, value.integer);
      break;
    case JetType::Single:
    case JetType::Double:
    case JetType::Date:
      sqlite3_bind_double(insert, n, value.real);
      break;
    case JetType::Text:
      // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on the
      // bytes behind the view, which belong to the row being read.
      sqlite3_bind_text(insert, n, value.text.data(), static_cast<int>(value.text.size()),
                        SQLITE_TRANSIENT);
      break;
    case JetType::Other:
      // The content is not carried over. An empty blob only keeps the value apart from null, and
      // ValueAt gives it back as JetType::Other.
      sqlite3_bind_zeroblob(insert, n, 0);
      break;
  }
}

// Rows are inserted in the order the reader delivers them, so the rowids SQLite assigns ascend in
// that order. ReferenceRows relies on this when it sorts ties by rowid.
void LoadTable(sqlite3* db, const jet::CJetFile& file, const std::string& table) {
  const std::vector<jet::FileColumn> columns = file.Columns({table}, table).front();
  std::string create = "CREATE TABLE " + Quoted(table) + " (";
  std::string insert = "INSERT INTO " + Quoted(table) + " VALUES (";
  std::vector<std::size_t> positions;
  // For a Long column a and a Text column b, this builds ("a" JETLONG_INT, "b" JETTEXT_TEXT
  // COLLATE JETTEXT) and VALUES (?, ?).
  for (std::size_t p = 0; p < columns.size(); ++p) {
    const char* separator = p == 0 ? "" : ", ";
    create += separator + Quoted(columns[p].name) + " " + DeclaredName(columns[p].type);
    if (columns[p].type == JetType::Text) {
      create += " COLLATE JETTEXT";
    }
    insert += std::string(separator) + "?";
    positions.push_back(p);
  }
  Execute(db, create + ")");
  const Statement statement = Prepare(db, insert + ")");
  const std::unique_ptr<jet::CReaderProcess> reader = file.Rows(table, positions);
  std::vector<JetValueView> row;
  while (jet::ReadRow(*reader, positions.size(), row)) {
    for (std::size_t n = 0; n < row.size(); ++n) {
      // SQLite numbers parameters from 1, the row from 0.
      Bind(statement.get(), static_cast<int>(n + 1), row[n]);
    }
    if (sqlite3_step(statement.get()) != SQLITE_DONE) {
      throw std::runtime_error(std::string("insert: ") + sqlite3_errmsg(db));
    }
    // Without the reset, SQLite refuses new values for a statement that has already run.
    sqlite3_reset(statement.get());
  }
}

// The value as the conversion hands it out: the column's Jet type for numbers.
JetValue ValueAt(sqlite3_stmt* statement, int n) {
  const JetType declared = TypeOfDeclared(sqlite3_column_decltype(statement, n));
  JetValue value;
  // The cases follow what the cell holds, not what the column declares, so a null in a Long column
  // stays a null.
  switch (sqlite3_column_type(statement, n)) {
    case SQLITE_NULL:
      break;
    case SQLITE_INTEGER:
      value.type = declared;
      value.integer = sqlite3_column_int64(statement, n);
      if (declared == JetType::Boolean) {
        value.integer = value.integer != 0 ? 1 : 0;
      }
      break;
    case SQLITE_FLOAT:
      value.type = declared;
      value.real = sqlite3_column_double(statement, n);
      break;
    case SQLITE_TEXT:
      value.type = JetType::Text;
      value.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, n)),
                        static_cast<std::size_t>(sqlite3_column_bytes(statement, n)));
      break;
    default:
      value.type = JetType::Other;
  }
  return value;
}

}  // namespace

std::vector<std::vector<JetValue>> ReferenceRows(const std::filesystem::path& database,
                                                 const jet::CStatementPlan& plan) {
  sqlite3* opened = nullptr;
  sqlite3_open(":memory:", &opened);
  const Connection db(opened);
  sqlite3_create_collation(db.get(), "JETTEXT", SQLITE_UTF8, nullptr, CompareJetText);

  const jet::CJetFile file(FENWARA_JET_READER_PATH, std::filesystem::absolute(database).string(),
                           {std::chrono::milliseconds(8000),
                            std::size_t{512} << 20,
                            std::chrono::milliseconds(60000),
                            {}});
  // SQLite, as Jet, finds names ignoring letter case; the reader wants the file's own.
  const std::vector<std::string> tables = file.TableNames();
  std::vector<std::string> loaded;
  std::string tieBreak;
  for (const jet::PlanTable& item : plan.from) {
    const auto stored = std::find_if(tables.begin(), tables.end(), [&](const std::string& name) {
      return text::EqualIgnoringCaseCp1252(name, item.table);
    });
    // A table that occurs twice, such as Stazioni under two aliases, is loaded once, as creating
    // it again would fail. One that the file does not have is skipped, and Prepare then throws if
    // the SQL text names it.
    if (stored != tables.end() &&
        std::find(loaded.begin(), loaded.end(), *stored) == loaded.end()) {
      LoadTable(db.get(), file, *stored);
      loaded.push_back(*stored);
    }
    // The alias has to be used where there is one, since SQLite no longer knows the table by its
    // own name then. Treni and Stazioni AS stazini give Treni.rowid, stazini.rowid.
    tieBreak +=
        (tieBreak.empty() ? "" : ", ") + (item.alias.empty() ? item.table : item.alias) + ".rowid";
  }
  // When the plan sorts, its SQL text must end with the ORDER BY clause, because the rowids are
  // added after a comma.
  const std::string sql = plan.sql + (plan.orderBy.empty() ? " ORDER BY " : ", ") + tieBreak;
  const Statement statement = Prepare(db.get(), sql);
  std::vector<std::vector<JetValue>> rows;
  while (sqlite3_step(statement.get()) == SQLITE_ROW) {
    std::vector<JetValue>& row = rows.emplace_back();
    for (int n = 0; n < sqlite3_column_count(statement.get()); ++n) {
      row.push_back(ValueAt(statement.get(), n));
    }
  }
  return rows;
}

}  // namespace fenwara::testing
