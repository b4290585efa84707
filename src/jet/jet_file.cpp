/*
 * Turns each question about a Jet file into one run of a reader process and checks the answer
 * before passing it on. Table names and column definitions are read to the end here; a stream of
 * the wrong shape raises ReaderProcessError, which the same method turns into a JetError with a
 * description. Rows work differently: the started reader goes back to the caller, who consumes its
 * messages and gets the text for a breakdown from DescribeRowsFailure.
 */
#include "jet/jet_file.h"

#include "jet/damage_texts.h"
#include "jet/jet_engine.h"
#include "jet/jet_texts.h"
#include "jet/wire_format.h"

namespace fenwara::jet {

namespace {

// Reads the answer of a reader that answers with Table messages and hands each one's name and
// the rest of its payload to the visitor; any other message is a broken stream.
template <typename Visitor>
void ReadTableMessages(CReaderProcess& reader, Visitor visit) {
  for (;;) {
    const CReaderProcess::Message message = reader.Next();
    if (message.kind == wire::MessageKind::End) {
      return;
    }
    wire::CPayloadReader payload(message.payload, message.size);
    std::string_view name;
    // The kind is tested first, so a name is taken only from a Table message. The payload then
    // stands just past the name, where the visitor goes on reading; the name is a view, so a
    // visitor that keeps it must copy it.
    if (message.kind != wire::MessageKind::Table || !payload.GetText(name)) {
      throw ReaderProcessError{ReaderBreakdown::BrokenStream};
    }
    visit(name, payload);
  }
}

}  // namespace

CJetFile::CJetFile(std::filesystem::path readerPath, std::string absolutePath, ReaderLimits limits,
                   ReaderStart start)
    : m_readerPath(std::move(readerPath)),
      m_absolutePath(std::move(absolutePath)),
      m_limits(std::move(limits)) {
  if (start == ReaderStart::Forked) {
    m_server = std::make_shared<CReaderServer>(m_readerPath);
  }
}

std::unique_ptr<CReaderProcess> CJetFile::StartReader(const std::vector<std::string>& words) const {
  if (m_server) {
    return m_server->Start(words, m_limits);
  }
  return std::make_unique<CReaderProcess>(m_readerPath, words, m_limits);
}

std::vector<std::string> CJetFile::TableNames() const {
  std::vector<std::string> names;
  try {
    // The temporary pointer lives until the whole call ends, so the reader outlasts every visit
    // and is released on a throw too.
    ReadTableMessages(*StartReader({"catalog", m_absolutePath}),
                      [&](std::string_view name, wire::CPayloadReader& payload) {
                        std::uint32_t columns = 0;
                        // In a catalog answer a column count of zero follows each name and nothing
                        // comes after it; anything else is not a catalog answer.
                        if (!payload.Get(columns) || columns != 0 || !payload.AtEnd()) {
                          throw ReaderProcessError{ReaderBreakdown::BrokenStream};
                        }
                        names.emplace_back(name);
                      });
  } catch (const ReaderProcessError& error) {
    throw JetError(error.breakdown == ReaderBreakdown::CannotStart
                       ? texts::ReaderNotStarted(m_readerPath.string())
                       : texts::FileDamage(error.damage));
  }
  return names;
}

std::vector<std::vector<FileColumn>> CJetFile::Columns(const std::vector<std::string>& tables,
                                                       const std::string& damagedName) const {
  std::vector<std::vector<FileColumn>> columns;
  std::vector<std::string> arguments = {"columns", m_absolutePath};
  // One reader answers for the whole list: tables A and B give the words columns, path, A, B.
  arguments.insert(arguments.end(), tables.begin(), tables.end());
  try {
    ReadTableMessages(*StartReader(arguments),
                      [&](std::string_view name, wire::CPayloadReader& payload) {
                        std::uint32_t count = 0;
                        // columns.size() is the index of the table expected next, so answers must
                        // come in the order asked for. The size test has to precede the indexing,
                        // or a surplus message would read past the end of tables.
                        if (!payload.Get(count) || columns.size() == tables.size() ||
                            name != tables[columns.size()]) {
                          throw ReaderProcessError{ReaderBreakdown::BrokenStream};
                        }
                        std::vector<FileColumn>& table = columns.emplace_back();
                        for (std::uint32_t c = 0; c < count; ++c) {
                          std::string_view columnName;
                          std::uint8_t type = 0;
                          // The byte is checked against the last enumerator before the cast: Other
                          // is 10, so 11 is refused.
                          if (!payload.GetText(columnName) || !payload.Get(type) ||
                              type > static_cast<std::uint8_t>(JetType::Other)) {
                            throw ReaderProcessError{ReaderBreakdown::BrokenStream};
                          }
                          table.push_back({std::string(columnName), static_cast<JetType>(type)});
                        }
                        if (!payload.AtEnd()) {
                          throw ReaderProcessError{ReaderBreakdown::BrokenStream};
                        }
                      });
    // A stream can end early with every message well formed; without this check the caller would
    // get fewer entries than tables and could not pair them by index.
    if (columns.size() != tables.size()) {
      throw ReaderProcessError{ReaderBreakdown::BrokenStream};
    }
  } catch (const ReaderProcessError& error) {
    throw JetError(DescribeRowsFailure(error, damagedName));
  }
  return columns;
}

std::unique_ptr<CReaderProcess> CJetFile::Rows(const std::string& table,
                                               const std::vector<std::size_t>& columns) const {
  std::vector<std::string> arguments = {"rows", m_absolutePath, table};
  // Positions travel as decimal words: columns 0 and 3 of table T give rows, path, T, 0, 3.
  for (const std::size_t column : columns) {
    arguments.push_back(std::to_string(column));
  }
  return StartReader(arguments);
}

std::string CJetFile::DescribeRowsFailure(const ReaderProcessError& error,
                                          const std::string& damagedName) const {
  if (error.breakdown == ReaderBreakdown::CannotStart) {
    return texts::ReaderNotStarted(m_readerPath.string());
  }
  // The reader names the damaged table itself when it was another than the one asked for.
  return error.damage.table.empty() ? texts::TableDamage(damagedName, error.damage)
                                    : texts::FileDamage(error.damage);
}

}  // namespace fenwara::jet
