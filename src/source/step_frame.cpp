/*
 * Runs one extraction step from prepared statement to last row and gives the typed reads its row
 * handler uses. A first pass counts the rows so that the second can show a percentage while it
 * hands each row to processRow. Problems met while reading or moving are shown first and then
 * thrown as StepAbandoned, which RunExtractionStep turns into a 0. The handler can thus read field
 * after field without checking for errors.
 */
#include "source/step_frame.h"

#include <memory>

#include "source/left_out_tally.h"
#include "source/source_texts.h"

namespace fenwara {
namespace {

using texts::FieldProblem;

// Line feeds, carriage returns, tabs and the other control characters of code page 1252:
// none of them has a place in a fixed-width record or a tab-separated line.
bool HasControlCharacter(std::string_view text) {
  for (const char c : text) {
    // Plain char may be signed: an accented letter such as 0xE0 would then be negative, count as
    // below 0x20 and be refused.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      return true;
    }
  }
  return false;
}

// Rounds down: 1 of 3 gives 33, 3 of 3 gives 100. The total must not be zero, which the counting
// pass ensures by starting from a row that exists. Multiplying as double keeps large row counts
// from overflowing an int.
int Percent(int done, int total) {
  return static_cast<int>(static_cast<double>(done) * 100.0 / static_cast<double>(total));
}

}  // namespace

void CRowReader::Abandon(const std::string& message) const {
  m_frame.ShowMessageBox(message, MessageIcon::Error);
  throw StepAbandoned{};
}

jet::JetValueView CRowReader::Read(int column) const {
  try {
    return m_row.ViewColumn(column);
  } catch (const jet::JetError& error) {
    Abandon(texts::FieldReadFailed(column, m_sql, error.Description()));
  }
}

int CRowReader::Long(int column) const {
  const jet::JetValueView value = Read(column);
  // An Integer or a Null is refused too; nothing is converted.
  if (value.type != jet::JetType::Long) {
    Abandon(texts::FieldRejected(column, FieldProblem::NotLong, m_sql));
  }
  return static_cast<int>(value.integer);
}

// The view points into the current row and lasts until the next read or move, so Char and Text
// copy it before returning.
std::string_view CRowReader::CharView(int column, std::size_t bufferSize) const {
  const jet::JetValueView value = Read(column);
  if (value.type != jet::JetType::Text) {
    Abandon(texts::FieldRejected(column, FieldProblem::NotChar, m_sql));
  }
  // The extra one is the terminating NUL: a bufferSize of 5 accepts 4 bytes and refuses 5.
  if (value.text.size() + 1 > bufferSize) {
    Abandon(texts::FieldRejected(column, FieldProblem::TextTooLong, m_sql));
  }
  return value.text;
}

std::string CRowReader::Char(int column, std::size_t bufferSize) const {
  return std::string(CharView(column, bufferSize));
}

std::string CRowReader::Text(int column, std::size_t bufferSize) const {
  const std::string_view text = CharView(column, bufferSize);
  if (HasControlCharacter(text)) {
    Abandon(texts::FieldRejected(column, FieldProblem::ControlCharacter, m_sql));
  }
  return std::string(text);
}

char CRowReader::FirstCharacter(int column) const {
  const jet::JetValueView value = Read(column);
  if (value.type != jet::JetType::Text) {
    Abandon(texts::FieldRejected(column, FieldProblem::NotChar, m_sql));
  }
  return value.text.empty() ? '\0' : value.text.front();
}

jet::JetCalendarDay CRowReader::Date(int column) const {
  const jet::JetValueView value = Read(column);
  if (value.type != jet::JetType::Date) {
    Abandon(texts::FieldRejected(column, FieldProblem::NotDate, m_sql));
  }
  // A date that cannot be split does not abandon the step; it comes back with `valid` false for
  // the caller to handle.
  return jet::SplitJetDate(value.real);
}

int RunExtractionStep(IExportFrame& frame, ProgressBarId bar, jet::CJetDatabase& database,
                      const ExtractionStep& step) {
  CJetStepDatabase source(database);
  return RunExtractionStep(frame, bar, source, step);
}

int RunExtractionStep(IExportFrame& frame, ProgressBarId bar, IStepDatabase& database,
                      const ExtractionStep& step) {
  frame.ShowStatusText(step.statusText);
  frame.SetProgress(bar, 0);
  const std::string& sql = step.plan->sql;

  std::unique_ptr<IStepStatement> statement;
  try {
    statement = database.Prepare(*step.plan);
  } catch (const jet::JetError& error) {
    frame.ShowMessageBox(texts::SqlSyntaxError(sql, error.Description()), MessageIcon::Warning);
    return 0;
  }
  std::unique_ptr<IStepRows> rows;
  try {
    rows = statement->OpenResultSet();
  } catch (const jet::JetError& error) {
    frame.ShowMessageBox(texts::SelectFailed(sql, error.Description()), MessageIcon::Warning);
    return 0;
  }
  // Left out when the query ran, whatever becomes of the step afterwards.
  if (step.leftOut != nullptr && rows->LeftOut() != nullptr) {
    AppendLeftOut(*rows->LeftOut(), *step.leftOut);
  }
  if (rows->IsEOF()) {
    return step.emptyResultSucceeds ? 1 : 0;
  }

  // Used by both passes, so a failed move ends either one in the same way.
  auto moveNext = [&]() {
    try {
      rows->MoveNext();
    } catch (const jet::JetError& error) {
      frame.ShowMessageBox(texts::NextRowFailed(sql, error.Description()), MessageIcon::Error);
      throw StepAbandoned{};
    }
  };
  try {
    int total = 0;
    // Testing at the end is enough, since an empty result has already returned above.
    do {
      ++total;
      moveNext();
    } while (!rows->IsEOF());

    try {
      rows->MoveFirst();
    } catch (const jet::JetError& error) {
      frame.ShowMessageBox(texts::MoveFirstFailed(error.Description()), MessageIcon::Error);
      return 0;
    }

    const CRowReader reader(frame, *rows, sql);
    int done = 0;
    do {
      ++done;
      // Set before the row is handled: with 4 rows the bar shows 25, 50, 75 and 100, the last
      // while row 4 is still being processed.
      frame.SetProgress(bar, Percent(done, total));
      step.processRow(reader);
      moveNext();
    } while (!rows->IsEOF());
  } catch (const StepAbandoned&) {
    return 0;
  }
  rows->Close();
  statement->Close();
  return 1;
}

}  // namespace fenwara
