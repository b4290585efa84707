/*
 * Keeps, per table, its names, its column definitions, the rows already read for key lookups and
 * the text of a reading failure. A name goes through FindTable to an index, Describe loads the
 * definitions for such indexes, and only then do Columns and FindColumn have anything to give.
 * Rows starts a new reader on each call, while Kept stores what it reads and hands out shared
 * results. Failures of definitions and of rows land in the same field, so either kind stops later
 * Describe and Kept calls for that table.
 */
#include "jet/table_catalog.h"

#include <algorithm>

#include "jet/jet_engine.h"
#include "jet/row_decoder.h"
#include "jet/wire_format.h"
#include "text/cp1252.h"

namespace fenwara::jet {

CTableCatalog::CTableCatalog(CJetFile file, std::vector<std::string> tableNames)
    : m_file(std::move(file)) {
  for (std::string& name : tableNames) {
    CatalogTable& table = m_catalog.emplace_back();
    table.shownName = text::Cp1252FromUtf8(name);
    // A name that does not survive the round trip gets no sqlName, so FindTable passes over it,
    // though TableNames still lists its shownName.
    if (text::Utf8FromCp1252(table.shownName) == name) {
      table.sqlName = table.shownName;
    }
    table.fileName = std::move(name);
  }
}

std::vector<std::string> CTableCatalog::TableNames() const {
  std::vector<std::string> names;
  for (const CatalogTable& table : m_catalog) {
    names.push_back(table.shownName);
  }
  return names;
}

std::optional<std::size_t> CTableCatalog::FindTable(std::string_view name) const {
  for (std::size_t i = 0; i < m_catalog.size(); ++i) {
    if (m_catalog[i].sqlName && text::EqualIgnoringCaseCp1252(*m_catalog[i].sqlName, name)) {
      return i;
    }
  }
  return std::nullopt;
}

void CTableCatalog::Describe(const std::vector<std::size_t>& tables) {
  const std::lock_guard lock(m_describeLock);
  std::vector<std::size_t> unknown;
  for (const std::size_t index : tables) {
    ThrowIfFailed(index);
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
      // With tables 2, 5 and 7 and only 5 damaged, 2 ends up described, 5 gets its failure
      // recorded and throws, and 7 stays unread until asked for again. If each one reads well
      // alone, the first error is dropped.
      DescribeFromFile({index});
    }
  }
}

void CTableCatalog::DescribeFromFile(const std::vector<std::size_t>& tables) {
  std::vector<std::string> names;
  for (const std::size_t index : tables) {
    names.push_back(m_catalog[index].fileName);
  }
  std::vector<std::vector<FileColumn>> described;
  try {
    described = m_file.Columns(names, m_catalog[tables.front()].shownName);
  } catch (const JetError& error) {
    // A failure of a joint read can't be pinned on one table, so it is recorded only when a single
    // table was asked for.
    if (tables.size() == 1) {
      const std::lock_guard lock(m_failureLock);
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
        // A column whose name can't be spelled still takes its place in the list, so positions
        // keep matching the file's.
        named.name = cp1252;
      }
    }
    table.described = true;
  }
}

const std::vector<NamedColumn>& CTableCatalog::Columns(std::size_t table) const {
  return m_catalog[table].columns;
}

std::optional<std::size_t> CTableCatalog::FindColumn(std::size_t table,
                                                     std::string_view name) const {
  const std::vector<NamedColumn>& columns = m_catalog[table].columns;
  for (std::size_t p = 0; p < columns.size(); ++p) {
    if (columns[p].name && text::EqualIgnoringCaseCp1252(*columns[p].name, name)) {
      return p;
    }
  }
  return std::nullopt;
}

void CTableCatalog::ThrowIfFailed(std::size_t table) const {
  std::optional<std::string> failure;
  {
    const std::lock_guard lock(m_failureLock);
    failure = m_catalog[table].failure;
  }
  if (failure) {
    throw JetError(*failure);
  }
}

std::unique_ptr<CReaderProcess> CTableCatalog::Rows(std::size_t table,
                                                    const std::vector<std::size_t>& columns) {
  return m_file.Rows(m_catalog[table].fileName, columns);
}

void CTableCatalog::Fail(std::size_t table, const ReaderProcessError& failure) {
  const std::string description = m_file.DescribeRowsFailure(failure, m_catalog[table].shownName);
  {
    const std::lock_guard lock(m_failureLock);
    m_catalog[table].failure = description;
  }
  throw JetError(description);
}

std::shared_ptr<const KeptTable> CTableCatalog::Kept(std::size_t table,
                                                     const std::vector<std::size_t>& columns) {
  // Held through the whole read: a second thread wanting the same columns waits, then finds them
  // kept, or meets the failure just recorded.
  const std::lock_guard lock(*m_catalog[table].keptLock);
  ThrowIfFailed(table);
  CatalogTable& entry = m_catalog[table];
  for (const std::shared_ptr<const KeptTable>& kept : entry.kept) {
    // Both lists must be ascending for this test. Kept columns {0, 2, 5} serve a request for {2,
    // 5}, but {2, 3} is read anew; callers locate values by the result's own columns, which may be
    // more than they asked for.
    if (std::includes(kept->columns.begin(), kept->columns.end(), columns.begin(), columns.end())) {
      return kept;
    }
  }
  auto kept = std::make_shared<KeptTable>();
  kept->columns = columns;
  std::vector<JetValueView> row;
  try {
    const std::unique_ptr<CReaderProcess> reader = Rows(table, columns);
    while (ReadRow(*reader, columns.size(), row)) {
      for (const JetValueView& value : row) {
        kept->values.push_back(ToJetValue(value));
      }
    }
  } catch (const ReaderProcessError& failure) {
    // Fail throws, so a partly read table never reaches entry.kept.
    Fail(table, failure);
  }
  entry.kept.push_back(kept);
  return kept;
}

}  // namespace fenwara::jet
