#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/cli_options.h"
#include "cli/terminal.h"
#include "ports/run_operator.h"

namespace fenwara::cli {

// What every command that runs the conversion answers alike: the source named on the command
// line, stages and progress on standard error, every message as a block of labelled lines
// there, and the rows the read left out told (and listed with --excluded). What the run asks
// beyond that is the command's own.
class CTerminalOperator : public IOperator {
 public:
  CTerminalOperator(const CliOptions& options, CTerminal& terminal);

  std::optional<std::string> ChooseSource() override;
  void Redraw() override {}
  void StartProgress() override {}
  void ShowStage(std::string_view title) override;
  void ShowPosition(int percent) override;
  void EndProgress() override;
  void Tell(const Notice& notice) override;
  bool GoOnAfterLeftOut(const LeftOutRows& rows) override;
  void Finish() override;

  // The converter's own messages, beside the run's: a warning (program text), never silenced,
  // and an error (the converter's own text) that fails the run.
  void ShowWarning(std::string_view text);
  void ShowOwnError(const std::string& utf8Text);

 protected:
  void EndProgressLine();
  // A message failing the run was told, the read's included.
  bool ErrorSeen() const { return m_errorSeen; }

  const CliOptions& m_options;
  CTerminal& m_terminal;

 private:
  void WriteBlock(std::string_view text, const char* label);
  void DrawProgress();
  std::size_t LineRoom() const;
  // The rows the read left out to the --excluded file; false when it cannot be written whole.
  static bool WriteLeftOutList(const std::string& path, const LeftOutRows& rows);

  std::string m_status;
  int m_shownPercent = -1;
  bool m_progressLineOpen = false;
  bool m_errorSeen = false;
};

}  // namespace fenwara::cli
