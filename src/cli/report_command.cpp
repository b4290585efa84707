#include "cli/report_command.h"

#include "cli/cli_texts.h"
#include "cli/terminal.h"
#include "report/report_data.h"
#include "report/report_page.h"

namespace fenwara::cli {
namespace {

// Why the folder gives no report, for the option that named it.
std::string TroubleText(const report::ReportReading& reading, const std::string& folder) {
  if (std::string unusable = texts::UnusableFolder(reading.soundness.state, folder);
      !unusable.empty()) {
    return unusable;
  }
  return texts::ReportFolderFaulty(folder, reading.soundness.faults);
}

}  // namespace

int CReportCommand::Run() {
  CTerminal& errors = m_streams.errors;
  const auto read = [&](const std::string& folder, const char* option) {
    report::ReportReading reading = report::ReadSoundCommunication(folder);
    if (!reading.data) {
      std::string message =
          std::string(kErrorLabel) + " " + option + ": " + TroubleText(reading, folder) + "\n";
      // Only a folder has faults for --check to list.
      if (reading.soundness.state == check::FolderState::Folder) {
        message += std::string(kErrorLabel) + " " + texts::RunCheckFirst(folder) + "\n";
      }
      errors.WriteOwnText(message);
      errors.Flush();
    }
    return reading;
  };
  const report::ReportReading current = read(m_folder, "--report");
  if (!current.data) {
    return kExitUsage;
  }
  std::optional<report::ReportReading> previous;
  if (m_previous) {
    previous = read(*m_previous, "--against");
    if (!previous->data) {
      return kExitUsage;
    }
  }
  const std::string page = report::ReportPage(*current.data, previous ? &*previous->data : nullptr);
  // The page is UTF-8 whatever the terminal speaks: it is meant for a file.
  CTerminal out(m_streams.out, false, m_streams.utf8);
  out.WriteEncoded(page);
  out.Flush();
  if (out.Failed()) {
    return OutputFailed(errors);
  }
  return kExitCompleted;
}

}  // namespace fenwara::cli
