#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "frame/export_frame.h"
#include "frame/left_out_rows.h"
#include "jet/jet_engine.h"
#include "source/step_rows.h"

namespace fenwara {

// Thrown by a typed read after its message was shown: the step gives up.
struct StepAbandoned {};

// The typed reads of the current row. Each accepts only the exact type tag it expects; a
// failed or refused read shows the frame's message and abandons the step.
class CRowReader {
 public:
  CRowReader(IExportFrame& frame, const IStepRows& row, const std::string& sql)
      : m_frame(frame), m_row(row), m_sql(sql) {}

  int Long(int column) const;
  // A text of at most bufferSize - 1 code page 1252 bytes (its working buffer holds the NUL).
  std::string Char(int column, std::size_t bufferSize) const;
  // A text bound for the output files: as Char, and refused when it holds a control
  // character or a line break.
  std::string Text(int column, std::size_t bufferSize) const;
  // Only the first character is used, so a text of any length is accepted; NUL when empty.
  char FirstCharacter(int column) const;
  jet::JetCalendarDay Date(int column) const;

 private:
  jet::JetValueView Read(int column) const;
  std::string_view CharView(int column, std::size_t bufferSize) const;
  [[noreturn]] void Abandon(const std::string& message) const;

  IExportFrame& m_frame;
  const IStepRows& m_row;
  const std::string& m_sql;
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

// The frame every extraction step runs in: status text, progress 0, statement, snapshot,
// counting pass, processing pass with per-row progress, and a message at the first problem.
// Returns 1 on success, 0 on failure; whatever it opened is closed on every path.
int RunExtractionStep(IExportFrame& frame, ProgressBarId bar, IStepDatabase& database,
                      const ExtractionStep& step);
int RunExtractionStep(IExportFrame& frame, ProgressBarId bar, jet::CJetDatabase& database,
                      const ExtractionStep& step);

}  // namespace fenwara
