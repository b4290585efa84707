#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jet/jet_file.h"
#include "jet/jet_value.h"
#include "jet/reader_process.h"

namespace fenwara::jet {

// A column as a statement can name it: its code page 1252 name, or nothing when the file's
// name holds a character the code page lacks (no statement text can then spell it).
struct NamedColumn {
  std::optional<std::string> name;
  JetType type = JetType::Other;
};

// The rows of some columns of a table, read once and kept for the statements that look keys
// up in it; values in stored order, row by row.
struct KeptTable {
  std::vector<std::size_t> columns;  // ascending positions
  std::vector<JetValue> values;      // rows × columns
  std::size_t RowCount() const { return columns.empty() ? 0 : values.size() / columns.size(); }
};

// The tables of one Jet file as statements name them. Only what a statement names is ever
// read: a table's definition when a statement first names it, its rows when a statement runs.
// A table whose reading failed is not tried again; the same description comes back.
//
// Statements read ahead on threads of their own share it: definitions and kept rows are read
// by one of them at a time (a table's kept rows, by one at a time for that table), and a table's
// definition, once read, is never changed again.
class CTableCatalog {
 public:
  // tableNames: the catalog, as CJetFile::TableNames gives it.
  CTableCatalog(CJetFile file, std::vector<std::string> tableNames);

  // The names of the tables in the file, in catalog order, in code page 1252.
  std::vector<std::string> TableNames() const;

  // The table a statement names (Jet compares names ignoring letter case), or nothing.
  std::optional<std::size_t> FindTable(std::string_view name) const;
  // Reads the definitions of the given tables not read yet; throws JetError.
  void Describe(const std::vector<std::size_t>& tables);
  const std::vector<NamedColumn>& Columns(std::size_t table) const;
  // The first column of the table the name spells, ignoring letter case.
  std::optional<std::size_t> FindColumn(std::size_t table, std::string_view name) const;

  // Replaces what the readers call while they wait for data.
  void SetReaderWait(std::function<void()> whileWaiting) {
    m_file.SetWhileWaiting(std::move(whileWaiting));
  }

  // Throws the table's earlier reading failure, if it had one.
  void ThrowIfFailed(std::size_t table) const;
  // A reader sending the rows of the given columns (ascending positions) of the table.
  std::unique_ptr<CReaderProcess> Rows(std::size_t table, const std::vector<std::size_t>& columns);
  // Records a reader's breakdown for the table and throws its description.
  [[noreturn]] void Fail(std::size_t table, const ReaderProcessError& failure);
  // The kept rows of at least the given columns, read on first need.
  std::shared_ptr<const KeptTable> Kept(std::size_t table, const std::vector<std::size_t>& columns);

 private:
  struct CatalogTable {
    std::string fileName;                // UTF-8, as the file holds it
    std::optional<std::string> sqlName;  // code page 1252, when the code page can spell it
    std::string shownName;               // code page 1252 for messages, '?' for what it lacks
    bool described = false;
    std::vector<NamedColumn> columns;
    std::vector<std::shared_ptr<const KeptTable>> kept;
    std::unique_ptr<std::mutex> keptLock = std::make_unique<std::mutex>();  // reading kept rows
    std::optional<std::string> failure;
  };

  void DescribeFromFile(const std::vector<std::size_t>& tables);

  CJetFile m_file;
  std::vector<CatalogTable> m_catalog;
  std::mutex m_describeLock;         // reading definitions
  mutable std::mutex m_failureLock;  // each table's failure
};

}  // namespace fenwara::jet
