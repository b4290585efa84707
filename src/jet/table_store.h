#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "jet/jet_value.h"
#include "jet/query_indexes.h"
#include "jet/row_snapshot.h"

namespace fenwara::jet {

class CReaderProcess;

struct CatalogColumn {
  std::string name;
  JetType type = JetType::Other;
};

struct CatalogTable {
  std::string name;
  std::vector<CatalogColumn> columns;
  bool loaded = false;
  // Set once reading the table from the file failed; it is not tried again.
  std::optional<std::string> failure;
};

// A statement the SQL engine has parsed, with the tables it reads.
struct ParsedQuery {
  sqlite3_stmt* statement = nullptr;
  std::vector<std::size_t> tables;  // catalog indexes
  std::vector<JetType> columnTypes;
  // Built once the tables are filled, so that the rows need no sort (see IndexesForQuery).
  std::vector<IndexRequest> indexes;
};

// The tables of one Jet file inside a private SQLite database, so the program's SQL texts run
// over them with Jet's rules: every column keeps its Jet type, texts compare ignoring letter
// case, and rows keep their storage order. Tables are created empty and filled on demand.
class CTableStore {
 public:
  explicit CTableStore(std::vector<CatalogTable> catalog);
  ~CTableStore();
  CTableStore(const CTableStore&) = delete;
  CTableStore& operator=(const CTableStore&) = delete;

  // Throws JetError with the SQL engine's description when it rejects the text.
  ParsedQuery Parse(std::string_view sql);

  CatalogTable& Table(std::size_t index) { return m_catalog[index]; }
  const std::vector<CatalogTable>& Catalog() const { return m_catalog; }

  // Fills a table from the Row messages of a reader, in one transaction; on any failure
  // (the reader's exception propagates) nothing of the table stays.
  void Load(std::size_t index, CReaderProcess& reader);

  // Creates the indexes not made yet, on tables already filled (an index made before the
  // rows would be updated row by row). An index the SQL engine refuses is left out: the
  // query then simply runs without it.
  void BuildIndexes(const std::vector<IndexRequest>& indexes);

  // The one value of column n of the statement's current row.
  static JetValue ValueAt(sqlite3_stmt* statement, int n, JetType declared);
  static JetValueView ViewAt(sqlite3_stmt* statement, int n, JetType declared);

 private:
  void Execute(const std::string& sql);
  sqlite3_stmt* PrepareRaw(std::string_view sql, std::string* error);
  void CreateSchema();

  sqlite3* m_db = nullptr;
  std::vector<CatalogTable> m_catalog;
  std::unordered_map<std::string, std::size_t> m_tableByName;
  std::vector<std::string> m_builtIndexes;  // table and columns, folded to lower case
  std::string m_rowidName;  // empty when every name of the rowid is a column of the file
  // The tables the authorizer saw while a text was being parsed.
  std::vector<std::size_t> m_readTables;
  bool m_collectReads = false;
  friend int AuthorizeRead(void*, int, const char*, const char*, const char*, const char*);
};

}  // namespace fenwara::jet
