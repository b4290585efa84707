#pragma once

// A source database made of scripted rows: each prepared statement takes the next query of
// the script, whose rows and failures are fed to the extraction steps exactly as the Jet
// engine would deliver them.

#include <cstddef>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "jet/jet_value.h"
#include "source/step_rows.h"

namespace fenwara::fuzz {

enum class QueryFault { None, Prepare, Open, MoveNext, MoveFirst, Column };

struct ScriptedQuery {
  QueryFault fault = QueryFault::None;
  // MoveNext: the failing call, counted over both passes; Column: the failing row.
  std::size_t faultAt = 0;
  int faultColumn = 0;
  std::vector<std::vector<jet::JetValue>> rows;
};

class ScriptedDatabase : public IStepDatabase {
 public:
  explicit ScriptedDatabase(std::deque<ScriptedQuery> queries) : m_queries(std::move(queries)) {}
  std::unique_ptr<IStepStatement> Prepare(const jet::CStatementPlan& plan) override;

 private:
  std::deque<ScriptedQuery> m_queries;
};

}  // namespace fenwara::fuzz
