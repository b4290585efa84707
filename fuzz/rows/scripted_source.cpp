/*
 * Plays scripted queries back through the statement and row interfaces. Prepare takes the next
 * query off the deque into shared ownership, the statement passes that pointer to each result set
 * it opens, and the cursor reads both the rows and the planned failure from it. A failure surfaces
 * as a jet::JetError at the stage the query's fault names.
 */
#include "fuzz/rows/scripted_source.h"

#include "jet/jet_engine.h"

namespace fenwara::fuzz {
namespace {

// The rows stay in the shared query, which the cursor keeps alive even after its statement is
// gone; just the position and the move count belong to the cursor.
class ScriptedRows : public IStepRows {
 public:
  explicit ScriptedRows(std::shared_ptr<const ScriptedQuery> query) : m_query(std::move(query)) {}

  bool IsEOF() const override { return m_position >= m_query->rows.size(); }
  void MoveNext() override {
    if (IsEOF()) {
      throw jet::JetError("Nessuna riga corrente.");
    }
    // The post-increment makes faultAt zero-based, and MoveFirst leaves m_moves alone. With two
    // rows and faultAt 3, the first pass uses calls 0 and 1, and the second move of the second
    // pass fails. The position stays where it was.
    if (m_query->fault == QueryFault::MoveNext && m_moves++ == m_query->faultAt) {
      throw jet::JetError("scripted: next row unreadable");
    }
    ++m_position;
  }
  void MoveFirst() override {
    if (m_query->fault == QueryFault::MoveFirst) {
      throw jet::JetError("scripted: cannot move to the first row");
    }
    m_position = 0;
  }
  jet::JetValue GetColumn(int n) const override {
    if (IsEOF()) {
      throw jet::JetError("Nessuna riga corrente.");
    }
    const std::vector<jet::JetValue>& row = m_query->rows[m_position];
    // The limit is the length of the current row, so the scripted rows may differ in width.
    if (n < 0 || static_cast<std::size_t>(n) >= row.size()) {
      throw jet::JetError("La colonna non esiste nel risultato.");
    }
    if (m_query->fault == QueryFault::Column && m_query->faultAt == m_position &&
        m_query->faultColumn == n) {
      throw jet::JetError("Colonna illeggibile (simulata).");
    }
    return row[static_cast<std::size_t>(n)];
  }
  // Parks the cursor past the last row, so that a later GetColumn or MoveNext throws.
  void Close() override { m_position = m_query->rows.size(); }

 private:
  std::shared_ptr<const ScriptedQuery> m_query;
  std::size_t m_position = 0;
  std::size_t m_moves = 0;
};

class ScriptedStatement : public IStepStatement {
 public:
  explicit ScriptedStatement(std::shared_ptr<const ScriptedQuery> query)
      : m_query(std::move(query)) {}
  std::unique_ptr<IStepRows> OpenResultSet() override {
    if (m_query->fault == QueryFault::Open) {
      throw jet::JetError("scripted: result set refused");
    }
    return std::make_unique<ScriptedRows>(m_query);
  }
  void Close() override {}

 private:
  std::shared_ptr<const ScriptedQuery> m_query;
};

}  // namespace

std::unique_ptr<IStepStatement> ScriptedDatabase::Prepare(const jet::CStatementPlan&) {
  auto query = std::make_shared<ScriptedQuery>();
  // Once the script is used up the default query stays: no rows and no fault, an empty result.
  if (!m_queries.empty()) {
    *query = std::move(m_queries.front());
    m_queries.pop_front();
  }
  // The query has already left the deque, so a refused statement uses up its entry.
  if (query->fault == QueryFault::Prepare) {
    throw jet::JetError("scripted: syntax error");
  }
  return std::make_unique<ScriptedStatement>(std::move(query));
}

}  // namespace fenwara::fuzz
