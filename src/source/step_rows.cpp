/*
 * Fits the Jet engine's database, statement and result set to the interfaces the extraction steps
 * read through. The statement and row wrappers own the engine object they forward to, while the
 * database is only referenced and must outlive its adapter. Engine errors pass through unchanged
 * for the step to report.
 */
#include "source/step_rows.h"

namespace fenwara {
namespace {

class CJetStepRows : public IStepRows {
 public:
  explicit CJetStepRows(std::unique_ptr<jet::CJetResultSet> rows) : m_rows(std::move(rows)) {}
  bool IsEOF() const override { return m_rows->IsEOF(); }
  void MoveNext() override { m_rows->MoveNext(); }
  void MoveFirst() override { m_rows->MoveFirst(); }
  jet::JetValue GetColumn(int n) const override { return m_rows->GetColumn(n); }
  // Replaces the default, which would first copy the value into m_viewed.
  jet::JetValueView ViewColumn(int n) const override { return m_rows->ViewColumn(n); }
  void Close() override { m_rows->Close(); }
  // Never null here, unlike the default, so a step that counts left-out rows gets them.
  const jet::CRowSnapshot* LeftOut() const override { return &m_rows->LeftOut(); }

 private:
  std::unique_ptr<jet::CJetResultSet> m_rows;
};

class CJetStepStatement : public IStepStatement {
 public:
  explicit CJetStepStatement(std::unique_ptr<jet::CJetStatement> statement)
      : m_statement(std::move(statement)) {}
  std::unique_ptr<IStepRows> OpenResultSet() override {
    return std::make_unique<CJetStepRows>(m_statement->OpenResultSet());
  }
  void Close() override { m_statement->Close(); }

 private:
  std::unique_ptr<jet::CJetStatement> m_statement;
};

}  // namespace

std::unique_ptr<IStepStatement> CJetStepDatabase::Prepare(const jet::CStatementPlan& plan) {
  return std::make_unique<CJetStepStatement>(m_database.Prepare(plan));
}

}  // namespace fenwara
