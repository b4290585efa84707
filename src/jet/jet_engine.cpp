#include "jet/jet_engine.h"

#include <unistd.h>

#include "jet/engine_state.h"
#include "jet/jet_file.h"
#include "jet/jet_file_check.h"
#include "jet/jet_texts.h"

namespace fenwara::jet {
namespace {

constexpr const char* kReaderName = "fenwara-jet-reader";

// Beside the running program in the build tree; in lib/fenwara/ of the installation, as a
// helper that is not a command of its own.
std::filesystem::path DefaultReaderPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    return kReaderName;
  }
  const std::filesystem::path beside = self.parent_path() / kReaderName;
  const std::filesystem::path installed =
      self.parent_path().parent_path() / "lib" / "fenwara" / kReaderName;
  if (!std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error)) {
    return installed;
  }
  return beside;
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
  CJetFile file(m_options.readerPath, absolute.string(),
                {m_options.stallLimit, m_options.memoryLimitBytes, m_options.idleLimit,
                 m_options.whileReading});
  std::vector<std::string> tables = file.TableNames();
  auto state = std::make_shared<DatabaseState>();
  state->store = std::make_unique<CTableStore>(std::move(file), std::move(tables));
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
  return m_state->store ? m_state->store->TableNames() : std::vector<std::string>{};
}

CJetStatement::CJetStatement(std::shared_ptr<StatementState> state) : m_state(std::move(state)) {}

CJetStatement::~CJetStatement() = default;

std::unique_ptr<CJetResultSet> CJetStatement::OpenResultSet() {
  if (!m_state || !m_state->database->store) {
    throw JetError(texts::DatabaseClosed());
  }
  m_state->database->store->Fill(m_state->query);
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
  sqlite3_stmt* statement = m_statement->query.statement.get();
  const int status = sqlite3_step(statement);
  if (status == SQLITE_ROW) {
    m_atEnd = false;
    KeepCurrentRow();
    return;
  }
  m_atEnd = true;
  if (status != SQLITE_DONE) {
    throw JetError(texts::QueryFailed(status));
  }
  m_allRowsKept = true;
  sqlite3_reset(statement);
}

void CJetResultSet::KeepCurrentRow() {
  sqlite3_stmt* statement = m_statement->query.statement.get();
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
    sqlite3_reset(m_statement->query.statement.get());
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
  return CTableStore::ValueAt(m_statement->query.statement.get(), n,
                              m_statement->query.columnTypes[static_cast<std::size_t>(n)]);
}

void CJetResultSet::Close() {
  if (m_statement) {
    sqlite3_reset(m_statement->query.statement.get());
    m_statement.reset();
  }
  m_rows.Clear();
  m_allRowsKept = false;
  m_replaying = false;
  m_atEnd = true;
}

}  // namespace fenwara::jet
