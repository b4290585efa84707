#include "cli/convert_command.h"

#include <string>

#include "cli/cli_texts.h"
#include "cli/converting_operator.h"
#include "text/cp1252.h"
#include "textfile/file_kind.h"
#include "textfile/staged_files.h"

namespace fenwara::cli {

int CConvertCommand::Run() {
  CTerminal& errors = m_streams.errors;
  // A folder the files cannot go to is known before the database is read, however long that takes.
  if (!textfile::CanMakeFilesIn(m_options.outputDir)) {
    errors.WriteOwnText(std::string(kErrorLabel) + " " +
                        texts::FolderCannotTakeFiles(m_options.outputDir) + "\n");
    errors.Flush();
    return kExitNotCompleted;
  }
  // Ended by a signal while the files are written, the run leaves the previous ones in place.
  textfile::CStagedFiles::SetInterruptMessage(
      (errors.IsTerminal() ? "\n" : "") +
      errors.FromProgramText(text::Cp1252FromUtf8(
          std::string(kErrorLabel) + " " + texts::ConversionInterrupted(m_options.outputDir))));

  CConvertingOperator person(m_options, errors);
  const RunOutcome outcome = RunThrough(person, m_services);
  if (outcome == RunOutcome::GenerationNotCompleted) {
    errors.WriteOwnText(std::string(kErrorLabel) + " " +
                        texts::FolderUnchanged(m_options.outputDir) + "\n");
    errors.Flush();
  }
  // What an incomplete read found cannot judge the categories asked for: the database is at
  // fault, not the command line.
  if (outcome == RunOutcome::ParametersCancelledAfterIncompleteRead) {
    return kExitNotCompleted;
  }
  if (person.UsageErrorSeen()) {
    return kExitUsage;
  }
  return outcome == RunOutcome::Completed ? kExitCompleted : kExitNotCompleted;
}

}  // namespace fenwara::cli
