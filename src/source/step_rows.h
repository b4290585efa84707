#pragma once

#include <memory>
#include <string_view>

#include "jet/jet_engine.h"
#include "jet/jet_value.h"
#include "jet/row_snapshot.h"

namespace fenwara {

// What the extraction steps read from: the database operations they need and nothing more.
// The Jet engine is the one real source; the fuzz tests feed rows through the same frame
// without a file. Every failure is a jet::JetError with its description.

class IStepRows {
 public:
  virtual ~IStepRows() = default;
  virtual bool IsEOF() const = 0;
  virtual void MoveNext() = 0;
  virtual void MoveFirst() = 0;
  virtual jet::JetValue GetColumn(int n) const = 0;
  // Column n with its text pointing into the source, valid until the next read or move: what
  // the steps read, so that a value is copied only where it is kept.
  virtual jet::JetValueView ViewColumn(int n) const {
    m_viewed = GetColumn(n);
    return {m_viewed.type, m_viewed.integer, m_viewed.real, m_viewed.text};
  }
  virtual void Close() = 0;
  // The rows the statement's key conditions left out (jet::PlanResult::leftOut); a source that
  // joins nothing leaves nothing out.
  virtual const jet::CRowSnapshot* LeftOut() const { return nullptr; }

 private:
  mutable jet::JetValue m_viewed;  // what the default ViewColumn points into
};

class IStepStatement {
 public:
  virtual ~IStepStatement() = default;
  virtual std::unique_ptr<IStepRows> OpenResultSet() = 0;
  virtual void Close() = 0;
};

class IStepDatabase {
 public:
  virtual ~IStepDatabase() = default;
  virtual std::unique_ptr<IStepStatement> Prepare(const jet::CStatementPlan& plan) = 0;
};

// The steps' view of an open Jet database.
class CJetStepDatabase : public IStepDatabase {
 public:
  explicit CJetStepDatabase(jet::CJetDatabase& database) : m_database(database) {}
  std::unique_ptr<IStepStatement> Prepare(const jet::CStatementPlan& plan) override;

 private:
  jet::CJetDatabase& m_database;
};

}  // namespace fenwara
