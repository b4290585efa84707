#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "jet/jet_value.h"
#include "jet/reader_start.h"
#include "jet/row_snapshot.h"
#include "jet/statement_plan.h"

namespace fenwara::jet {

// A failed database operation. The description is code page 1252 text, ready for a message:
// always ours, never a library's.
class JetError : public std::runtime_error {
 public:
  explicit JetError(std::string description)
      : std::runtime_error(description), m_description(std::move(description)) {}
  const std::string& Description() const { return m_description; }

 private:
  std::string m_description;
};

// How the engine runs the readers of the database file. The file is read only in child
// processes, which a damaged file may crash or send into an endless loop.
struct EngineOptions {
  // The reader executable; empty means fenwara-jet-reader next to the running program.
  std::filesystem::path readerPath;
  ReaderStart readerStart = ReaderStart::Forked;
  // A reader that spends this much processor time without reading a page is taken to hang.
  std::chrono::milliseconds stallLimit{8000};
  // A reader that sends nothing for this long, busy or waiting, is taken to hang as well;
  // waiting for a slow share or for a loaded processor costs no processor time.
  std::chrono::milliseconds idleLimit{60000};
  // A reader whose resident memory passes this is stopped.
  std::size_t memoryLimitBytes = std::size_t{512} * 1024 * 1024;
  // Called on the engine's thread while it waits for a reader and each time a piece of the
  // reader's data arrives (at least every 100 ms); a desktop program serves its windows here.
  std::function<void()> whileReading;
};

class CJetDatabase;
class CJetStatement;
class CJetResultSet;
struct DatabaseState;
struct StatementState;
struct PlanResult;

// The database engine: opens databases and, at exit, stops whatever is still running.
class CJetEngine {
 public:
  explicit CJetEngine(EngineOptions options = {});
  ~CJetEngine();
  CJetEngine(const CJetEngine&) = delete;
  CJetEngine& operator=(const CJetEngine&) = delete;

  // Opens the file read-only and reads the names of its tables; nothing else is read until a
  // statement names it.
  std::unique_ptr<CJetDatabase> OpenDatabase(const std::string& path);
  // Closes every database still open and ends every reader process; the engine can be used
  // again afterwards.
  void Shutdown();

  const EngineOptions& Options() const { return m_options; }

 private:
  EngineOptions m_options;
  std::vector<std::weak_ptr<DatabaseState>> m_open;
};

// One open database. A table's definition is read when a statement first names it, its rows
// (of the named columns only) when a result set first needs them.
class CJetDatabase {
 public:
  ~CJetDatabase();
  CJetDatabase(const CJetDatabase&) = delete;
  CJetDatabase& operator=(const CJetDatabase&) = delete;

  // Finds the plan's tables and columns in the file; what it lacks throws JetError.
  std::unique_ptr<CJetStatement> Prepare(const CStatementPlan& plan);
  // Starts binding and running the plans, in their order, on a thread of the engine's own,
  // while the caller goes on. Preparing one of them and opening its result set then take what
  // was read ahead, failures included, exactly as if they ran only then. The plans must
  // outlive the database's use.
  void ReadAhead(const std::vector<const CStatementPlan*>& plans);
  void Close();

  // The names of the tables in the file, in catalog order.
  std::vector<std::string> TableNames() const;

 private:
  friend class CJetEngine;
  CJetDatabase(std::shared_ptr<DatabaseState> state, std::function<void()> whileReading);

  std::shared_ptr<DatabaseState> m_state;
  std::function<void()> m_whileReading;
};

// A prepared statement. Opening a result set runs its plan over the rows read from the file.
class CJetStatement {
 public:
  ~CJetStatement();
  CJetStatement(const CJetStatement&) = delete;
  CJetStatement& operator=(const CJetStatement&) = delete;

  // A read-only snapshot positioned on its first row, or at its end when it has none.
  std::unique_ptr<CJetResultSet> OpenResultSet();
  void Close();

 private:
  friend class CJetDatabase;
  explicit CJetStatement(std::shared_ptr<StatementState> state);

  std::shared_ptr<StatementState> m_state;
};

// Rows come in the order the statement asks for; where it leaves the order open, in the order
// the tables store them (the first table of the FROM list first). All rows are made when the
// result set opens; MoveFirst reads them again from memory.
class CJetResultSet {
 public:
  ~CJetResultSet();
  CJetResultSet(const CJetResultSet&) = delete;
  CJetResultSet& operator=(const CJetResultSet&) = delete;

  bool IsEOF() const { return m_current >= m_rowCount; }
  void MoveNext();
  void MoveFirst();
  int ColumnCount() const;
  // The value of column n (0-based) of the current row with its type tag.
  JetValue GetColumn(int n) const;
  // The same, its text valid until the result set moves or closes.
  JetValueView ViewColumn(int n) const;
  void Close();

  // The rows the statement's key conditions left out (PlanResult::leftOut); none once closed.
  const CRowSnapshot& LeftOut() const;

 private:
  friend class CJetStatement;
  CJetResultSet(std::shared_ptr<DatabaseState> database, std::unique_ptr<PlanResult> result);
  void CheckOpen() const;
  void Place();

  std::shared_ptr<DatabaseState> m_database;
  std::unique_ptr<PlanResult> m_result;
  std::size_t m_rowCount = 0;
  std::size_t m_current = 0;
};

}  // namespace fenwara::jet
