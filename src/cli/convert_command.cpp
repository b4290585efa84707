#include "cli/convert_command.h"

#include <string>

#include "cli/converting_operator.h"
#include "text/cp1252.h"
#include "textfile/file_kind.h"
#include "textfile/staged_files.h"

namespace fenwara::cli {

int CConvertCommand::Run() {
  CTerminal& errors = m_streams.errors;
  // A folder the files cannot go to is known before the database is read, however long that takes.
  if (!textfile::CanMakeFilesIn(m_options.outputDir)) {
    errors.WriteOwnText(std::string(kErrorLabel) + " la cartella " + m_options.outputDir +
                        " non esiste o non vi si possono scrivere file: la banca dati non è "
                        "stata letta\n");
    errors.Flush();
    return kExitNotCompleted;
  }
  const std::string unchanged = "nessun file della comunicazione è stato sostituito: la cartella " +
                                m_options.outputDir + " è rimasta com'era";
  // Ended by a signal while the files are written, the run leaves the previous ones in place.
  textfile::CStagedFiles::SetInterruptMessage(
      (errors.IsTerminal() ? "\n" : "") +
      errors.FromProgramText(text::Cp1252FromUtf8(std::string(kErrorLabel) +
                                                  " conversione interrotta: " + unchanged)));

  CConvertingOperator person(m_options, errors);
  const RunOutcome outcome = RunThrough(person, m_services);
  if (outcome == RunOutcome::GenerationNotCompleted) {
    errors.WriteOwnText(std::string(kErrorLabel) + " " + unchanged + "\n");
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
