#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "jet/jet_engine.h"
#include "ports/failure.h"
#include "ports/left_out_rows.h"
#include "ports/progress.h"
#include "source/step_rows.h"

namespace fenwara {

// The typed reads of the current row. Each accepts only the exact type tag it expects. The
// first read that fails or is refused is kept as the row's failure; every read after it returns
// an empty value without reading, so a row's processing checks Failed() before it keeps anything.
class CRowReader {
 public:
  CRowReader(const IStepRows& row, const std::string& sql) : m_row(row), m_sql(sql) {}

  int Long(int column) const;
  // A text of at most bufferSize - 1 code page 1252 bytes (its working buffer holds the NUL).
  std::string Char(int column, std::size_t bufferSize) const;
  // A text bound for the output files: as Char, and refused when it holds a control
  // character or a line break.
  std::string Text(int column, std::size_t bufferSize) const;
  // Only the first character is used, so a text of any length is accepted; NUL when empty.
  char FirstCharacter(int column) const;
  jet::JetCalendarDay Date(int column) const;

  bool Failed() const { return m_failure.has_value(); }
  const MaybeFailure& FirstFailure() const { return m_failure; }

 private:
  jet::JetValueView Read(int column) const;
  std::string_view CharView(int column, std::size_t bufferSize) const;
  void Refuse(int column, FieldProblem problem) const;

  const IStepRows& m_row;
  const std::string& m_sql;
  mutable MaybeFailure m_failure;
};

struct ExtractionStep {
  std::string statusText;
  // The statement, with the SQL text the messages quote.
  const jet::CStatementPlan* plan = nullptr;
  // Whether a query without rows is a success (the step then has nothing to do).
  bool emptyResultSucceeds = false;
  std::function<void(const CRowReader&)> processRow;
  // Where the rows the statement's key conditions left out are added, when they are counted.
  LeftOutRows* leftOut = nullptr;
};

struct StepOutcome {
  bool succeeded = false;
  // Why the step failed, when there is something to tell: a step that stops on an empty result
  // fails without a failure to tell.
  MaybeFailure failure;
};

// The frame every extraction step runs in: stage title, position 0, statement, snapshot,
// counting pass, processing pass with per-row positions, stopping at the first problem.
// Whatever it opened is closed on every path.
StepOutcome RunExtractionStep(IProgress& progress, IStepDatabase& database,
                              const ExtractionStep& step);
StepOutcome RunExtractionStep(IProgress& progress, jet::CJetDatabase& database,
                              const ExtractionStep& step);

}  // namespace fenwara
