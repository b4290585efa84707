/*
 * Runs statement plans over a database file and hands out their rows from memory. OpenDatabase
 * checks the file, starts on it through CJetFile and puts the catalog into a DatabaseState, which
 * the database, its statements and its result sets share. A statement binds its plan in Prepare
 * and gets its rows in OpenResultSet; both first try what ReadAhead has prepared and do the work
 * themselves otherwise. Closing the database or shutting the engine down empties the shared state,
 * so objects still held by the caller stay valid but throw JetError when next asked for rows.
 */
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
  // For a program at /usr/bin/x the two candidates are /usr/bin/fenwara-jet-reader and
  // /usr/lib/fenwara/fenwara-jet-reader.
  const std::filesystem::path beside = self.parent_path() / kReaderName;
  const std::filesystem::path installed =
      self.parent_path().parent_path() / "lib" / "fenwara" / kReaderName;
  // The installed path is taken only when it exists and the one beside does not; with neither
  // there, the path beside is returned.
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
  // Runs before CJetFile is built, so a file refused here never gets that far.
  if (const std::optional<std::string> problem = ProblemWithJetFile(absolute)) {
    throw JetError(*problem);
  }
  CJetFile file(m_options.readerPath, absolute.string(),
                {m_options.stallLimit, m_options.memoryLimitBytes, m_options.idleLimit,
                 m_options.whileReading},
                m_options.readerStart);
  std::vector<std::string> tables = file.TableNames();
  auto state = std::make_shared<DatabaseState>();
  state->catalog = std::make_unique<CTableCatalog>(std::move(file), std::move(tables));
  // Drops the entries whose databases are gone, or the list would grow with every opening.
  std::erase_if(m_open, [](const std::weak_ptr<DatabaseState>& open) { return open.expired(); });
  m_open.push_back(state);
  return std::unique_ptr<CJetDatabase>(new CJetDatabase(std::move(state), m_options.whileReading));
}

void CJetEngine::Shutdown() {
  // The engine holds weak references only: a state that no database, statement or result set keeps
  // any more is already destroyed and is skipped.
  for (const std::weak_ptr<DatabaseState>& open : m_open) {
    if (const std::shared_ptr<DatabaseState> state = open.lock()) {
      state->Close();
    }
  }
  m_open.clear();
}

CJetDatabase::CJetDatabase(std::shared_ptr<DatabaseState> state, std::function<void()> whileReading)
    : m_state(std::move(state)), m_whileReading(std::move(whileReading)) {}

CJetDatabase::~CJetDatabase() {
  Close();
}

std::unique_ptr<CJetStatement> CJetDatabase::Prepare(const CStatementPlan& plan) {
  if (!m_state->catalog) {
    throw JetError(texts::DatabaseClosed());
  }
  auto statement = std::make_shared<StatementState>();
  statement->database = m_state;
  // Kept as a pointer and used again by OpenResultSet to look up the read-ahead result, so the
  // plan must outlive the statement.
  statement->source = &plan;
  std::optional<BoundPlan> bound;
  if (m_state->readAhead) {
    bound = m_state->readAhead->TakeBound(plan);
  }
  // OwnCatalog waits for the reading ahead to end, but is called only when no bound plan was
  // taken; a plan read ahead does not wait here for the ones after it.
  statement->plan = bound ? std::move(*bound) : BindPlan(plan, m_state->OwnCatalog());
  return std::unique_ptr<CJetStatement>(new CJetStatement(std::move(statement)));
}

void CJetDatabase::ReadAhead(const std::vector<const CStatementPlan*>& plans) {
  if (!m_state->catalog) {
    throw JetError(texts::DatabaseClosed());
  }
  // Destroys the earlier reading ahead first; the assignment alone would build the new one while
  // the old one still held the same catalog.
  m_state->readAhead.reset();
  m_state->readAhead = std::make_unique<CReadAhead>(*m_state->catalog, plans, m_whileReading);
}

void CJetDatabase::Close() {
  m_state->Close();
}

std::vector<std::string> CJetDatabase::TableNames() const {
  return m_state->catalog ? m_state->catalog->TableNames() : std::vector<std::string>{};
}

CJetStatement::CJetStatement(std::shared_ptr<StatementState> state) : m_state(std::move(state)) {}

CJetStatement::~CJetStatement() = default;

std::unique_ptr<CJetResultSet> CJetStatement::OpenResultSet() {
  if (!m_state || !m_state->database->catalog) {
    throw JetError(texts::DatabaseClosed());
  }
  DatabaseState& database = *m_state->database;
  std::unique_ptr<PlanResult> result;
  if (database.readAhead) {
    result = database.readAhead->TakeResult(*m_state->source);
  }
  // Reached with nothing when no reading ahead exists or it has no result for this plan; the plan
  // then runs here, on the caller's thread.
  if (!result) {
    result = std::make_unique<PlanResult>();
    RunPlan(m_state->plan, database.OwnCatalog(), *result);
  }
  auto resultSet =
      std::unique_ptr<CJetResultSet>(new CJetResultSet(m_state->database, std::move(result)));
  resultSet->MoveFirst();
  return resultSet;
}

void CJetStatement::Close() {
  // Result sets already opened hold their own rows and database state, so they go on working.
  m_state.reset();
}

CJetResultSet::CJetResultSet(std::shared_ptr<DatabaseState> database,
                             std::unique_ptr<PlanResult> result)
    : m_database(std::move(database)),
      m_result(std::move(result)),
      m_rowCount(m_result->rows.RowCount()) {}

CJetResultSet::~CJetResultSet() {
  Close();
}

void CJetResultSet::CheckOpen() const {
  if (!m_result || !m_database->catalog) {
    throw JetError(texts::DatabaseClosed());
  }
}

void CJetResultSet::Place() {
  if (m_current < m_rowCount) {
    // An empty order means the rows are read as stored. With order {2, 0, 1}, position 0 seeks
    // stored row 2. At the end nothing is sought.
    m_result->rows.Seek(m_result->order.empty() ? m_current : m_result->order[m_current]);
  }
}

void CJetResultSet::MoveNext() {
  // Stepping off the last row is allowed and reaches the end; one more step throws. A closed
  // result set has a row count of 0, so it too reports no current row here.
  if (IsEOF()) {
    throw JetError(texts::NoCurrentRow());
  }
  CheckOpen();
  ++m_current;
  Place();
}

void CJetResultSet::MoveFirst() {
  CheckOpen();
  m_current = 0;
  Place();
}

int CJetResultSet::ColumnCount() const {
  return m_result ? static_cast<int>(m_result->columns) : 0;
}

JetValue CJetResultSet::GetColumn(int n) const {
  return ToJetValue(ViewColumn(n));
}

JetValueView CJetResultSet::ViewColumn(int n) const {
  // Tested before CheckOpen, so a closed result set or one at its end reports a missing column,
  // not a closed database.
  if (!m_result || IsEOF() || n < 0 || n >= ColumnCount()) {
    throw JetError(texts::NoSuchColumn(n));
  }
  CheckOpen();
  return m_result->rows.ViewAt(n);
}

void CJetResultSet::Close() {
  m_result.reset();
  // Zeroing the count makes IsEOF true, so a loop over the rows ends after a close.
  m_rowCount = 0;
  m_current = 0;
}

const CRowSnapshot& CJetResultSet::LeftOut() const {
  // Gives a reference that can be returned when the result is gone. Otherwise the reference points
  // into the result and ends with Close.
  static const CRowSnapshot kNone;
  return m_result ? m_result->leftOut : kNone;
}

}  // namespace fenwara::jet
