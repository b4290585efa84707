/*
 * Runs one query of the import from start to end and hands its rows to the step's own callback.
 * The rows are walked twice, first to count them and then to process them, so that progress can be
 * shown as a percentage. The callback reads columns through a CRowReader, which remembers the
 * first problem instead of throwing. Engine exceptions caught along the way become failures that
 * carry the SQL text, and the first one ends the step.
 */
#include "source/extraction_step.h"

#include <memory>

#include "source/left_out_tally.h"
#include "source/source_texts.h"

namespace fenwara {
namespace {

// Line feeds, carriage returns, tabs and the other control characters of code page 1252:
// none of them has a place in a fixed-width record or a tab-separated line.
bool HasControlCharacter(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, accented letters are negative and would pass for control characters
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      return true;
    }
  }
  return false;
}

// Rounds down, so row 1 of 3 shows 33 and the last row 100. The total must not be zero. Working in
// double keeps done * 100 from overflowing an int on very large results.
int Percent(int done, int total) {
  return static_cast<int>(static_cast<double>(done) * 100.0 / static_cast<double>(total));
}

StepOutcome Failed(FailureKind kind, const std::string& sql, const jet::JetError& error) {
  return {false, EngineFailure(kind, error.Description(), sql)};
}

// Turns the engine's exception into a return value, so both passes can stop with a plain test.
MaybeFailure MoveNext(IStepRows& rows, const std::string& sql) {
  try {
    rows.MoveNext();
  } catch (const jet::JetError& error) {
    return EngineFailure(FailureKind::NextRowFailed, error.Description(), sql);
  }
  return std::nullopt;
}

// The positions need the total first: one pass counts the rows, and the result goes back to its
// first row.
MaybeFailure CountRows(IStepRows& rows, const std::string& sql, int& total) {
  // The row is counted before the end is tested, so the result must stand on a first row; the
  // caller has ruled out an empty one. The total is added to and has to start at 0.
  do {
    ++total;
    if (MaybeFailure failure = MoveNext(rows, sql)) {
      return failure;
    }
  } while (!rows.IsEOF());
  try {
    rows.MoveFirst();
  } catch (const jet::JetError& error) {
    return EngineFailure(FailureKind::MoveFirstFailed, error.Description(), sql);
  }
  return std::nullopt;
}

// Each row after its position is shown; the first value the row's processing could not read
// ends the pass.
MaybeFailure ProcessRows(IProgress& progress, IStepRows& rows, const ExtractionStep& step,
                         int total) {
  // One reader serves all rows. Its failure is never reset, which is fine because the pass ends at
  // the first one.
  const CRowReader reader(rows, step.plan->sql);
  int done = 0;
  do {
    ++done;
    progress.ShowPosition(Percent(done, total));
    step.processRow(reader);
    // The callback returns nothing, so a bad value is noticed here. Rows processed earlier keep
    // their effect.
    if (reader.Failed()) {
      return reader.FirstFailure();
    }
    if (MaybeFailure failure = MoveNext(rows, step.plan->sql)) {
      return failure;
    }
  } while (!rows.IsEOF());
  return std::nullopt;
}

}  // namespace

void CRowReader::Refuse(int column, FieldProblem problem) const {
  // A typed read may get here after Read has already failed; the test keeps the original cause
  // from being replaced by a mere type mismatch.
  if (!m_failure) {
    Failure failure;
    failure.kind = FailureKind::FieldRejected;
    failure.column = column;
    failure.problem = problem;
    failure.sql = m_sql;
    m_failure = std::move(failure);
  }
}

// Once a failure is kept, the row is no longer touched and an empty view comes back. The failure
// is mutable, so const reads can record it.
jet::JetValueView CRowReader::Read(int column) const {
  if (m_failure) {
    return {};
  }
  try {
    return m_row.ViewColumn(column);
  } catch (const jet::JetError& error) {
    m_failure = EngineFailure(FailureKind::FieldReadFailed, error.Description(), m_sql);
    m_failure->column = column;
    return {};
  }
}

int CRowReader::Long(int column) const {
  const jet::JetValueView value = Read(column);
  if (value.type != jet::JetType::Long) {
    Refuse(column, FieldProblem::NotLong);
    // This 0 looks like a genuine 0; only Failed() tells them apart.
    return 0;
  }
  return static_cast<int>(value.integer);
}

std::string_view CRowReader::CharView(int column, std::size_t bufferSize) const {
  const jet::JetValueView value = Read(column);
  if (value.type != jet::JetType::Text) {
    Refuse(column, FieldProblem::NotChar);
    return {};
  }
  // The extra one is the NUL: a size of 64 accepts 63 bytes and refuses 64.
  if (value.text.size() + 1 > bufferSize) {
    Refuse(column, FieldProblem::TextTooLong);
    return {};
  }
  return value.text;
}

std::string CRowReader::Char(int column, std::size_t bufferSize) const {
  return std::string(CharView(column, bufferSize));
}

std::string CRowReader::Text(int column, std::size_t bufferSize) const {
  const std::string_view text = CharView(column, bufferSize);
  // A text CharView refused arrives here empty, passes this test and keeps its first failure.
  if (HasControlCharacter(text)) {
    Refuse(column, FieldProblem::ControlCharacter);
    return {};
  }
  return std::string(text);
}

char CRowReader::FirstCharacter(int column) const {
  const jet::JetValueView value = Read(column);
  if (value.type != jet::JetType::Text) {
    Refuse(column, FieldProblem::NotChar);
    return '\0';
  }
  return value.text.empty() ? '\0' : value.text.front();
}

jet::JetCalendarDay CRowReader::Date(int column) const {
  const jet::JetValueView value = Read(column);
  if (value.type != jet::JetType::Date) {
    Refuse(column, FieldProblem::NotDate);
    return {};
  }
  return jet::SplitJetDate(value.real);
}

// Wraps the engine's database in the step interface for the length of the call, so both overloads
// share one course.
StepOutcome RunExtractionStep(IProgress& progress, jet::CJetDatabase& database,
                              const ExtractionStep& step) {
  CJetStepDatabase source(database);
  return RunExtractionStep(progress, source, step);
}

StepOutcome RunExtractionStep(IProgress& progress, IStepDatabase& database,
                              const ExtractionStep& step) {
  progress.ShowStage(step.statusText);
  progress.ShowPosition(0);
  const std::string& sql = step.plan->sql;

  // Declared before the rows, so on an early return the rows are destroyed first and the statement
  // after them.
  std::unique_ptr<IStepStatement> statement;
  try {
    statement = database.Prepare(*step.plan);
  } catch (const jet::JetError& error) {
    return Failed(FailureKind::StatementFailed, sql, error);
  }
  std::unique_ptr<IStepRows> rows;
  try {
    rows = statement->OpenResultSet();
  } catch (const jet::JetError& error) {
    return Failed(FailureKind::SelectFailed, sql, error);
  }
  // Left out when the query ran, whatever becomes of the step afterwards.
  if (step.leftOut != nullptr && rows->LeftOut() != nullptr) {
    AppendLeftOut(*rows->LeftOut(), *step.leftOut);
  }
  // Leaving here also guarantees the counting pass a first row and Percent a total above zero.
  if (rows->IsEOF()) {
    return {step.emptyResultSucceeds, std::nullopt};
  }

  int total = 0;
  if (MaybeFailure failure = CountRows(*rows, sql, total)) {
    return {false, std::move(failure)};
  }
  if (MaybeFailure failure = ProcessRows(progress, *rows, step, total)) {
    return {false, std::move(failure)};
  }
  rows->Close();
  statement->Close();
  return {true, std::nullopt};
}

}  // namespace fenwara
