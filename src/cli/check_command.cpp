#include "cli/check_command.h"

#include "check/communication_check.h"
#include "check/communication_folder.h"
#include "cli/exit_status.h"
#include "cli/terminal.h"

namespace fenwara::cli {
namespace {

// Why the folder cannot be checked at all, or empty.
std::string FolderUnusable(const std::string& folder) {
  const std::string named = "'" + folder + "'";
  switch (check::StateOfFolder(folder)) {
    case check::FolderState::Folder:
      return {};
    case check::FolderState::Missing:
      return "la cartella " + named + " non esiste";
    case check::FolderState::Inaccessible:
      return "impossibile accedere alla cartella " + named;
    case check::FolderState::File:
      return named + " è un file, non una cartella";
    case check::FolderState::NotAFolder:
      break;
  }
  return named + " non è una cartella";
}

}  // namespace

CheckRun RunCommunicationCheck(const std::string& folder, std::FILE* out, Terminal& errors,
                               bool utf8) {
  // Eight "file mancante" would hide that the folder itself is wrong.
  const std::string unusable = FolderUnusable(folder);
  if (!unusable.empty()) {
    errors.WriteOwnText(std::string(kErrorLabel) + " --check: " + unusable + "\n");
    errors.Flush();
    return {kExitUsage, false};
  }
  const check::CCommunicationCheck result(folder);
  Terminal report(out, false, utf8);
  report.WriteProgramText(result.Report());
  report.Flush();
  return {result.FaultCount() == 0 ? kExitCompleted : kExitNotCompleted, report.Failed()};
}

}  // namespace fenwara::cli
