#include "cli/check_command.h"

#include "check/communication_check.h"
#include "cli/exit_status.h"
#include "cli/terminal.h"

namespace fenwara::cli {

CheckRun RunCommunicationCheck(const std::string& folder, std::FILE* out, bool utf8) {
  const check::CCommunicationCheck result(folder);
  Terminal report(out, false, utf8);
  report.WriteProgramText(result.Report());
  report.Flush();
  return {result.FaultCount() == 0 ? kExitCompleted : kExitNotCompleted, report.Failed()};
}

}  // namespace fenwara::cli
