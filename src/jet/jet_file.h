#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "jet/jet_value.h"
#include "jet/reader_process.h"
#include "jet/reader_server.h"
#include "jet/reader_start.h"

namespace fenwara::jet {

// A column of a table definition as the reader sends it: the name as the file holds it, in
// UTF-8, and the Jet type.
struct FileColumn {
  std::string name;
  JetType type = JetType::Other;
};

// The Jet file seen through reader processes; each call runs one reader. Every failure
// throws JetError with an Italian description. Copies share their reader server.
class CJetFile {
 public:
  CJetFile(std::filesystem::path readerPath, std::string absolutePath, ReaderLimits limits,
           ReaderStart start = ReaderStart::Forked);

  // The names of the user tables (UTF-8, as stored), in catalog order. No table definition is
  // read.
  std::vector<std::string> TableNames() const;
  // The columns of each named table, in the order asked for. damagedName names the tables in
  // a failure's description.
  std::vector<std::vector<FileColumn>> Columns(const std::vector<std::string>& tables,
                                               const std::string& damagedName) const;
  // A reader sending the rows of the table with the given columns (positions in its
  // definition); its breakdowns throw ReaderProcessError, for the caller to describe.
  std::unique_ptr<CReaderProcess> Rows(const std::string& table,
                                       const std::vector<std::size_t>& columns) const;
  // Replaces what the readers call while they wait for data.
  void SetWhileWaiting(std::function<void()> whileWaiting) {
    m_limits.whileWaiting = std::move(whileWaiting);
  }
  // The description of a reader that ended without delivering the rows of a table.
  std::string DescribeRowsFailure(const ReaderProcessError& error,
                                  const std::string& damagedName) const;

 private:
  std::unique_ptr<CReaderProcess> StartReader(const std::vector<std::string>& words) const;

  std::filesystem::path m_readerPath;
  std::string m_absolutePath;
  ReaderLimits m_limits;
  std::shared_ptr<CReaderServer> m_server;  // none when every reader starts afresh
};

}  // namespace fenwara::jet
