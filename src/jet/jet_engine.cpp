#include "jet/jet_engine.h"

#include <unistd.h>

#include "jet/damage_texts.h"
#include "jet/engine_state.h"
#include "jet/jet_file_check.h"
#include "jet/jet_texts.h"
#include "jet/reader_process.h"

namespace fenwara::jet {
namespace {

constexpr const char* kReaderName = "fenwara-jet-reader";

std::filesystem::path DefaultReaderPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path(kReaderName) : self.parent_path() / kReaderName;
}

// The description of a reader that ended without delivering: what the caller says was
// damaged, unless the reader could not even be started.
std::string DescribeBreakdown(const ReaderProcessError& error, const std::string& damaged,
                              const std::filesystem::path& readerPath) {
  if (error.breakdown == ReaderBreakdown::CannotStart) {
    return texts::ReaderNotStarted(readerPath.string());
  }
  return damaged;
}

std::vector<CatalogTable> ReadCatalog(const DatabaseState& state) {
  std::vector<CatalogTable> catalog;
  CReaderProcess reader(state.readerPath, {"catalog", state.absolutePath}, state.limits);
  for (;;) {
    const CReaderProcess::Message message = reader.Next();
    if (message.kind == wire::MessageKind::End) {
      break;
    }
    wire::PayloadReader payload(message.payload, message.size);
    CatalogTable table;
    std::string_view name;
    std::uint32_t columns = 0;
    if (message.kind != wire::MessageKind::Table || !payload.GetText(name) ||
        !payload.Get(columns)) {
      throw ReaderProcessError{ReaderBreakdown::BrokenStream};
    }
    table.name = name;
    for (std::uint32_t c = 0; c < columns; ++c) {
      std::string_view columnName;
      std::uint8_t type = 0;
      if (!payload.GetText(columnName) || !payload.Get(type)) {
        throw ReaderProcessError{ReaderBreakdown::BrokenStream};
      }
      table.columns.push_back({std::string(columnName), static_cast<JetType>(type)});
    }
    catalog.push_back(std::move(table));
  }
  return catalog;
}

void LoadTable(DatabaseState& state, std::size_t index) {
  CatalogTable& table = state.store->Table(index);
  if (table.loaded) {
    return;
  }
  if (table.failure) {
    throw JetError(*table.failure);
  }
  try {
    CReaderProcess reader(state.readerPath, {"rows", state.absolutePath, table.name}, state.limits);
    state.store->Load(index, reader);
  } catch (const ReaderProcessError& error) {
    table.failure =
        DescribeBreakdown(error, texts::TableDamage(table.name, error.damage), state.readerPath);
    throw JetError(*table.failure);
  }
}

}  // namespace

CJetEngine::CJetEngine(EngineOptions options) : m_options(std::move(options)) {
  if (m_options.readerPath.empty()) {
    m_options.readerPath = DefaultReaderPath();
  }
}

CJetEngine::~CJetEngine() {
  Shutdown();
}

std::unique_ptr<CJetDatabase> CJetEngine::OpenDatabase(const std::string& path) {
  // libmdb looks a relative path up along $MDBPATH; it only ever gets absolute ones.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (path.empty() || error) {
    throw JetError(texts::FileNotFound());
  }
  if (const std::optional<std::string> problem = ProblemWithJetFile(absolute)) {
    throw JetError(*problem);
  }
  auto state = std::make_shared<DatabaseState>();
  state->readerPath = m_options.readerPath;
  state->limits = {m_options.stallLimit, m_options.memoryLimitBytes, m_options.idleLimit};
  state->absolutePath = absolute.string();
  std::vector<CatalogTable> catalog;
  try {
    catalog = ReadCatalog(*state);
  } catch (const ReaderProcessError& failure) {
    throw JetError(
        DescribeBreakdown(failure, texts::FileDamage(failure.damage), state->readerPath));
  }
  state->store = std::make_unique<CTableStore>(std::move(catalog));
  std::erase_if(m_open, [](const std::weak_ptr<DatabaseState>& open) { return open.expired(); });
  m_open.push_back(state);
  return std::unique_ptr<CJetDatabase>(new CJetDatabase(std::move(state)));
}

void CJetEngine::Shutdown() {
  for (const std::weak_ptr<DatabaseState>& open : m_open) {
    if (const std::shared_ptr<DatabaseState> state = open.lock()) {
      state->store.reset();
    }
  }
  m_open.clear();
}

CJetDatabase::CJetDatabase(std::shared_ptr<DatabaseState> state) : m_state(std::move(state)) {}

CJetDatabase::~CJetDatabase() {
  Close();
}

std::unique_ptr<CJetStatement> CJetDatabase::Prepare(std::string_view sql) {
  if (!m_state->store) {
    throw JetError(texts::DatabaseClosed());
  }
  auto statement = std::make_shared<StatementState>();
  statement->database = m_state;
  statement->query = m_state->store->Parse(sql);
  return std::unique_ptr<CJetStatement>(new CJetStatement(std::move(statement)));
}

void CJetDatabase::Close() {
  m_state->store.reset();
}

std::vector<std::string> CJetDatabase::TableNames() const {
  std::vector<std::string> names;
  if (m_state->store) {
    for (const CatalogTable& table : m_state->store->Catalog()) {
      names.push_back(table.name);
    }
  }
  return names;
}

CJetStatement::CJetStatement(std::shared_ptr<StatementState> state) : m_state(std::move(state)) {}

CJetStatement::~CJetStatement() = default;

std::unique_ptr<CJetResultSet> CJetStatement::OpenResultSet() {
  if (!m_state || !m_state->database->store) {
    throw JetError(texts::DatabaseClosed());
  }
  for (const std::size_t table : m_state->query.tables) {
    LoadTable(*m_state->database, table);
  }
  m_state->database->store->BuildIndexes(m_state->query.indexes);
  auto resultSet = std::unique_ptr<CJetResultSet>(new CJetResultSet(m_state));
  resultSet->MoveFirst();
  return resultSet;
}

void CJetStatement::Close() {
  m_state.reset();
}

CJetResultSet::CJetResultSet(std::shared_ptr<StatementState> statement)
    : m_statement(std::move(statement)) {}

CJetResultSet::~CJetResultSet() {
  Close();
}

void CJetResultSet::CheckOpen() const {
  if (!m_statement || !m_statement->database->store) {
    throw JetError(texts::DatabaseClosed());
  }
}

void CJetResultSet::Step() {
  CheckOpen();
  sqlite3_stmt* statement = m_statement->query.statement;
  const int status = sqlite3_step(statement);
  if (status == SQLITE_ROW) {
    m_atEnd = false;
    KeepCurrentRow();
    return;
  }
  m_atEnd = true;
  if (status != SQLITE_DONE) {
    throw JetError(sqlite3_errmsg(sqlite3_db_handle(statement)));
  }
  m_allRowsKept = true;
  sqlite3_reset(statement);
}

void CJetResultSet::KeepCurrentRow() {
  sqlite3_stmt* statement = m_statement->query.statement;
  const std::vector<JetType>& types = m_statement->query.columnTypes;
  m_rows.BeginRow();
  for (std::size_t n = 0; n < types.size(); ++n) {
    m_rows.AddValue(CTableStore::ViewAt(statement, static_cast<int>(n), types[n]));
  }
  m_rows.EndRow();
}

void CJetResultSet::MoveNext() {
  if (m_atEnd) {
    throw JetError(texts::NoCurrentRow());
  }
  if (m_replaying) {
    CheckOpen();
    m_rows.Advance();
    m_atEnd = m_rows.AtEnd();
    return;
  }
  Step();
}

void CJetResultSet::MoveFirst() {
  if (m_allRowsKept) {
    CheckOpen();
    m_replaying = true;
    m_rows.Rewind();
    m_atEnd = m_rows.AtEnd();
    return;
  }
  if (m_statement) {
    sqlite3_reset(m_statement->query.statement);
  }
  m_rows.Clear();
  Step();
}

int CJetResultSet::ColumnCount() const {
  return m_statement ? static_cast<int>(m_statement->query.columnTypes.size()) : 0;
}

JetValue CJetResultSet::GetColumn(int n) const {
  if (!m_statement || m_atEnd || n < 0 || n >= ColumnCount()) {
    throw JetError(texts::NoSuchColumn(n));
  }
  if (m_replaying) {
    CheckOpen();
    return m_rows.ValueAt(n);
  }
  return CTableStore::ValueAt(m_statement->query.statement, n,
                              m_statement->query.columnTypes[static_cast<std::size_t>(n)]);
}

void CJetResultSet::Close() {
  if (m_statement) {
    sqlite3_reset(m_statement->query.statement);
    m_statement.reset();
  }
  m_rows.Clear();
  m_allRowsKept = false;
  m_replaying = false;
  m_atEnd = true;
}

}  // namespace fenwara::jet
