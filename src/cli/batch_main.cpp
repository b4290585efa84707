#include "cli/batch_main.h"

#include <string>

#include "cli/batch_operator.h"
#include "cli/check_command.h"
#include "cli/cli_options.h"
#include "cli/exit_status.h"
#include "cli/terminal.h"
#include "text/cp1252.h"
#include "textfile/file_kind.h"
#include "textfile/staged_files.h"

#ifndef FENWARA_VERSION
#define FENWARA_VERSION "0"
#endif

namespace fenwara::cli {
namespace {

// A result meant for standard output that did not get there whole is no result.
int OutputFailed(Terminal& terminal) {
  terminal.WriteOwnText(std::string(kErrorLabel) + " impossibile scrivere sullo standard output\n");
  terminal.Flush();
  return kExitNotCompleted;
}

}  // namespace

namespace {

int RunParsed(const std::vector<std::string>& arguments, const RunServicesFactory& services,
              std::FILE* out, Terminal& terminal, bool utf8) {
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  if (!parsed.options) {
    terminal.WriteOwnText(std::string(kErrorLabel) + " " + parsed.error +
                          "\nPer l'elenco delle opzioni: fenwara-cli --help\n");
    terminal.Flush();
    return kExitUsage;
  }
  const CliOptions& options = *parsed.options;
  if (options.help) {
    Terminal listing(out, false, utf8);
    listing.WriteOwnText(UsageText());
    listing.Flush();
    return listing.Failed() ? OutputFailed(terminal) : kExitCompleted;
  }
  if (options.version) {
    Terminal listing(out, false, utf8);
    listing.WriteOwnText(std::string("fenwara-cli ") + FENWARA_VERSION + "\n");
    listing.Flush();
    return listing.Failed() ? OutputFailed(terminal) : kExitCompleted;
  }
  if (options.checkFolder) {
    const CheckRun check = RunCommunicationCheck(*options.checkFolder, out, terminal, utf8);
    return check.reportFailed ? OutputFailed(terminal) : check.status;
  }

  // A folder the files cannot go to is known before the database is read, however long that takes.
  if (!options.listCategories && !textfile::CanMakeFilesIn(options.outputDir)) {
    terminal.WriteOwnText(std::string(kErrorLabel) + " la cartella " + options.outputDir +
                          " non esiste o non vi si possono scrivere file: la banca dati non è "
                          "stata letta\n");
    terminal.Flush();
    return kExitNotCompleted;
  }
  const std::string unchanged = "nessun file della comunicazione è stato sostituito: la cartella " +
                                options.outputDir + " è rimasta com'era";
  // Ended by a signal while the files are written, the run leaves the previous ones in place.
  textfile::CStagedFiles::SetInterruptMessage(
      (terminal.IsTerminal() ? "\n" : "") +
      terminal.FromProgramText(text::Cp1252FromUtf8(std::string(kErrorLabel) +
                                                    " conversione interrotta: " + unchanged)));
  CBatchOperator person(options, terminal, out);
  RunServices run = services(person);
  const RunOutcome outcome = RunConversion(person, *run.reading, *run.generation);
  run.reading->ShutdownEngine();
  if (person.ListingFailed()) {
    return OutputFailed(terminal);
  }
  if (outcome == RunOutcome::GenerationNotCompleted) {
    terminal.WriteOwnText(std::string(kErrorLabel) + " " + unchanged + "\n");
    terminal.Flush();
  }
  return ExitStatusFor(outcome, person.UsageErrorSeen(), person.CategoriesListed());
}

}  // namespace

int RunBatchConverter(const std::vector<std::string>& arguments, const RunServicesFactory& services,
                      std::FILE* out, std::FILE* err, bool errIsTerminal, bool utf8) {
  Terminal terminal(err, errIsTerminal, utf8);
  try {
    return RunParsed(arguments, services, out, terminal, utf8);
  } catch (...) {
    // The run itself ends an unexpected failure with its message; this catches what escapes
    // before or after it (the services, the shell, the message itself).
    terminal.WriteOwnText(std::string("\n") + kErrorLabel +
                          " Errore imprevisto: l'elaborazione è stata interrotta.\n" + kErrorLabel +
                          " La comunicazione non è stata generata o è incompleta.\n");
    terminal.Flush();
    return kExitNotCompleted;
  }
}

}  // namespace fenwara::cli
