/*
 * Tests the folder first, then runs the check and turns its fault count into the exit status, with
 * the report and the error messages on separate streams.
 */
#include "cli/check_command.h"

#include "check/communication_check.h"
#include "check/communication_folder.h"
#include "cli/cli_texts.h"
#include "cli/terminal.h"

namespace fenwara::cli {
int CCheckCommand::Run() {
  CTerminal& errors = m_streams.errors;
  // Eight "file mancante" would hide that the folder itself is wrong.
  const std::string unusable = texts::UnusableFolder(check::StateOfFolder(m_folder), m_folder);
  if (!unusable.empty()) {
    errors.WriteOwnText(std::string(kErrorLabel) + " --check: " + unusable + "\n");
    errors.Flush();
    return kExitUsage;
  }
  const check::CCommunicationCheck result(m_folder);
  CTerminal report(m_streams.out, false, m_streams.utf8);
  report.WriteProgramText(result.Report());
  report.Flush();
  // Asked only after the flush, since buffered output can fail that late; a lost report outranks
  // the fault count.
  if (report.Failed()) {
    return OutputFailed(errors);
  }
  return result.FaultCount() == 0 ? kExitCompleted : kExitNotCompleted;
}

}  // namespace fenwara::cli
