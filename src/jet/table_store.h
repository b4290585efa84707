#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "jet/jet_file.h"
#include "jet/jet_value.h"
#include "jet/query_indexes.h"
#include "jet/row_snapshot.h"
#include "jet/sqlite_handles.h"
#include "jet/statement_names.h"

namespace fenwara::jet {

// A statement the SQL engine has parsed, with the stored tables it reads.
struct ParsedQuery {
  SqliteStatement statement;
  // (catalog index, copy index) of every stored table the statement reads.
  std::vector<std::pair<std::size_t, std::size_t>> copies;
  std::vector<JetType> columnTypes;
  // Built once the tables are filled, so that the rows need no sort (see IndexesForQuery).
  std::vector<IndexRequest> indexes;
};

// The tables of one Jet file, as far as statements name them, inside a private SQLite
// database, so the program's SQL texts run over them with Jet's rules: every column keeps its
// Jet type, texts compare ignoring letter case, and rows keep their storage order.
//
// Only what a statement names is ever read: a table's definition when a statement first names
// it, and its rows, with the named columns only, when a result set first needs them. Inside
// SQLite every table and column has a name of the engine's own ("t<table>_<copy>", "c<column
// position>"), so no name in the file can clash with SQLite's rules or with another name. A
// table filled once and then named with more columns is read again into a wider copy.
class CTableStore : private ITableNames {
 public:
  // tableNames: the catalog, as CJetFile::TableNames gives it.
  CTableStore(CJetFile file, std::vector<std::string> tableNames);
  ~CTableStore() override;
  CTableStore(const CTableStore&) = delete;
  CTableStore& operator=(const CTableStore&) = delete;

  // Resolves and parses the SQL text; throws JetError with an Italian description.
  ParsedQuery Parse(std::string_view sql);
  // Fills the stored tables the query reads that are still empty and builds its indexes.
  void Fill(const ParsedQuery& query);

  // The names of the tables in the file, in catalog order, in code page 1252.
  std::vector<std::string> TableNames() const;

  // The one value of column n of the statement's current row.
  static JetValue ValueAt(sqlite3_stmt* statement, int n, JetType declared);
  static JetValueView ViewAt(sqlite3_stmt* statement, int n, JetType declared);

 private:
  struct StoredCopy {
    std::string identifier;
    std::vector<std::size_t> columns;  // ascending positions
    bool filled = false;
  };
  struct CatalogTable {
    std::string fileName;                // UTF-8, as the file holds it
    std::optional<std::string> sqlName;  // code page 1252, when the code page can spell it
    std::string shownName;               // code page 1252 for messages, '?' for what it lacks
    bool described = false;
    std::vector<NamedColumn> columns;
    std::vector<StoredCopy> copies;
    // Set once reading the table from the file failed; it is not tried again.
    std::optional<std::string> failure;
  };

  // ITableNames
  std::optional<std::size_t> FindTable(std::string_view name) override;
  void Describe(const std::vector<std::size_t>& tables) override;
  const std::vector<NamedColumn>& Columns(std::size_t table) override;

  void DescribeFromFile(const std::vector<std::size_t>& tables);
  std::size_t CopyFor(std::size_t table, const std::vector<std::size_t>& columns);
  std::string ColumnDefinition(const CatalogTable& table, std::size_t position) const;
  void FillCopy(std::size_t table, StoredCopy& copy);
  void BuildIndexes(const std::vector<IndexRequest>& indexes);
  void Execute(const std::string& sql);
  SqliteStatement PrepareRaw(std::string_view sql, int* error);

  CJetFile m_file;
  SqliteConnection m_db;
  std::vector<CatalogTable> m_catalog;
  std::vector<std::string> m_builtIndexes;  // table and columns
};

}  // namespace fenwara::jet
