#include "cli/terminal_operator.h"

#include <algorithm>
#include <filesystem>

#include "cli/cli_texts.h"
#include "cli/file_failure_texts.h"
#include "cli/left_out_texts.h"
#include "text/cp1252.h"
#include "textfile/text_file.h"

namespace fenwara::cli {
namespace {

// A message is labelled by what it means for the run: every failure of the reading and of the
// writers ends the run with a failure; the one warning a run can end well after is the
// number-change notice.
const char* LabelOf(NoticeId id) {
  switch (id) {
    case NoticeId::GenerationSucceeded:
      return kInformationLabel;
    case NoticeId::NumberChangeWarning:
      return kWarningLabel;
    case NoticeId::SourceNotChosen:
    case NoticeId::OpenFailed:
    case NoticeId::CloseFailed:
    case NoticeId::StatementFailed:
    case NoticeId::SelectFailed:
    case NoticeId::NextRowFailed:
    case NoticeId::MoveFirstFailed:
    case NoticeId::FieldReadFailed:
    case NoticeId::FieldRejected:
    case NoticeId::CannotCreate:
    case NoticeId::WriteFailed:
    case NoticeId::FieldDoesNotFit:
    case NoticeId::GenerationFromIncompleteRead:
    case NoticeId::OutOfMemory:
    case NoticeId::UnexpectedFailure:
    case NoticeId::PassengerChoiceRejected:
      return kErrorLabel;
  }
  return kErrorLabel;
}

// The file failures, whose message is followed by the reason the system gave.
bool IsFileFailure(NoticeId id) {
  return id == NoticeId::CannotCreate || id == NoticeId::WriteFailed;
}

constexpr std::size_t kBarWidth = 30;
constexpr std::size_t kNarrowestBar = 10;
// " [", "] " and the widest percentage, "100%".
constexpr std::size_t kBarFrame = 2 + 2 + 4;

}  // namespace

CTerminalOperator::CTerminalOperator(const CliOptions& options, CTerminal& terminal)
    : m_options(options), m_terminal(terminal) {}

void CTerminalOperator::ShowStage(std::string_view text) {
  if (m_options.quiet) {
    return;
  }
  EndProgressLine();
  m_status = text;
  m_shownPercent = -1;
  if (m_terminal.IsTerminal()) {
    m_terminal.WriteEncoded(m_terminal.FromProgramText(m_status.substr(0, LineRoom())));
    m_progressLineOpen = true;
  } else {
    m_terminal.WriteProgramText(m_status);
    m_terminal.WriteOwnText("\n");
  }
  m_terminal.Flush();
}

void CTerminalOperator::ShowPosition(int percent) {
  if (percent == m_shownPercent) {
    return;
  }
  m_shownPercent = percent;
  if (!m_options.quiet && m_progressLineOpen) {
    DrawProgress();
  }
}

// The columns a line may fill: all but the last, where some terminals already wrap.
std::size_t CTerminalOperator::LineRoom() const {
  return static_cast<std::size_t>(std::max(1, m_terminal.Columns() - 1));
}

// The status and its bar on one line that fits the terminal: the bar narrows to make room for
// the status, and a status still too long is cut (the program's texts are one byte a column).
void CTerminalOperator::DrawProgress() {
  const std::size_t room = LineRoom();
  const std::size_t bar = std::clamp(
      room > m_status.size() + kBarFrame ? room - m_status.size() - kBarFrame : std::size_t{0},
      kNarrowestBar, kBarWidth);
  const std::size_t filled =
      static_cast<std::size_t>(std::clamp(m_shownPercent, 0, 100)) * bar / 100;
  std::string suffix = " [";
  suffix.append(filled, '#');
  suffix.append(bar - filled, ' ');
  suffix += "] " + std::to_string(m_shownPercent) + "%";
  if (suffix.size() > room) {
    suffix.resize(room);
  }
  // Cut to leave room for the widest percentage, so that the status stays put as it grows.
  const std::string status =
      m_status.substr(0, room > bar + kBarFrame ? room - bar - kBarFrame : 0);
  m_terminal.WriteEncoded("\r" + m_terminal.FromProgramText(status) + suffix);
  m_terminal.Flush();
}

void CTerminalOperator::EndProgress() {
  EndProgressLine();
}

void CTerminalOperator::EndProgressLine() {
  if (m_progressLineOpen) {
    m_terminal.WriteOwnText("\n");
    m_progressLineOpen = false;
  }
}

void CTerminalOperator::Tell(const Notice& notice) {
  const char* label = LabelOf(notice.id);
  m_errorSeen = m_errorSeen || label == kErrorLabel;
  if (m_options.quiet && label == kInformationLabel) {
    return;
  }
  WriteBlock(notice.text, label);
  // A file's message names the file; the reason is the one the system gave.
  if (IsFileFailure(notice.id) && notice.systemError != 0) {
    m_terminal.WriteOwnText(std::string(label) + " " +
                            texts::Reason(FileFailureReason(notice.systemError)) + "\n");
    m_terminal.Flush();
  }
}

bool CTerminalOperator::GoOnAfterLeftOut(const LeftOutRows& rows) {
  if (!rows.empty()) {
    ShowWarning(LeftOutWarning(rows, m_options.excludedList.has_value()));
  }
  if (m_options.excludedList && !WriteLeftOutList(*m_options.excludedList, rows)) {
    ShowOwnError(texts::ExcludedListNotWritten(*m_options.excludedList));
    return false;
  }
  return true;
}

bool CTerminalOperator::WriteLeftOutList(const std::string& path, const LeftOutRows& rows) {
  textfile::COutputTextFile file;
  const bool written = file.Create(path) && file.Write(LeftOutList(rows));
  return file.Close() && written;
}

void CTerminalOperator::ShowWarning(std::string_view text) {
  WriteBlock(text, kWarningLabel);
}

void CTerminalOperator::ShowOwnError(const std::string& utf8Text) {
  m_errorSeen = true;
  EndProgressLine();
  m_terminal.WriteOwnText(std::string(kErrorLabel) + " " + utf8Text + "\n");
  m_terminal.Flush();
}

// Every line of the text after the label.
void CTerminalOperator::WriteBlock(std::string_view text, const char* label) {
  EndProgressLine();
  std::string block;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? end : end - start);
    block += label;
    if (!line.empty()) {
      block += ' ';
      block += line;
    }
    block += '\n';
    if (end == std::string_view::npos) {
      break;
    }
    start = end + 1;
  }
  m_terminal.WriteProgramText(block);
  m_terminal.Flush();
}

std::optional<std::string> CTerminalOperator::ChooseSource() {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(m_options.source, error);
  return error ? m_options.source : absolute.string();
}

void CTerminalOperator::Finish() {
  EndProgressLine();
}

}  // namespace fenwara::cli
