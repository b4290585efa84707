/*
 * Turns the command line into one command object, runs it and returns its exit code. Arguments
 * that do not parse end with the error and a help hint before any command is built. An exception
 * escaping from parsing, building or running becomes a message and the exit code for a run not
 * completed.
 */
#include "cli/batch_main.h"

#include <memory>
#include <string>

#include "cli/check_command.h"
#include "cli/cli_options.h"
#include "cli/cli_texts.h"
#include "cli/command.h"
#include "cli/compare_command.h"
#include "cli/convert_command.h"
#include "cli/info_commands.h"
#include "cli/list_categories_command.h"
#include "cli/report_command.h"
#include "cli/terminal.h"

namespace fenwara::cli {
namespace {

// The order of the tests is the precedence when several options are set: help together with a
// check folder shows the help. Conversion is what remains when no other option matches, so a new
// command needs its test above it.
std::unique_ptr<ICommand> CommandFor(const CliOptions& options, const RunServicesFactory& services,
                                     const CommandStreams& streams) {
  if (options.help) {
    return std::make_unique<CHelpCommand>(streams);
  }
  if (options.version) {
    return std::make_unique<CVersionCommand>(streams);
  }
  if (options.checkFolder) {
    return std::make_unique<CCheckCommand>(*options.checkFolder, streams);
  }
  if (options.compare) {
    return std::make_unique<CCompareCommand>(*options.compare, streams);
  }
  if (options.reportFolder) {
    return std::make_unique<CReportCommand>(*options.reportFolder, options.againstFolder, streams);
  }
  if (options.listCategories) {
    return std::make_unique<CListCategoriesCommand>(options, services, streams);
  }
  return std::make_unique<CConvertCommand>(options, services, streams);
}

int RunParsed(const std::vector<std::string>& arguments, const RunServicesFactory& services,
              std::FILE* out, CTerminal& terminal, bool utf8) {
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  if (!parsed.options) {
    terminal.WriteOwnText(std::string(kErrorLabel) + " " + parsed.error + "\n" + texts::HelpHint() +
                          "\n");
    terminal.Flush();
    return kExitUsage;
  }
  // The temporary command lives until Run returns, and the parsed options outlive it, so
  // references into them hold during the run.
  return CommandFor(*parsed.options, services, {out, terminal, utf8})->Run();
}

}  // namespace

int RunBatchConverter(const std::vector<std::string>& arguments, const RunServicesFactory& services,
                      std::FILE* out, std::FILE* err, bool errIsTerminal, bool utf8) {
  // Made outside the try block so that the handler can still write to it; a failure in this
  // constructor is not caught here.
  CTerminal terminal(err, errIsTerminal, utf8);
  try {
    return RunParsed(arguments, services, out, terminal, utf8);
  } catch (...) {
    // The run itself ends an unexpected failure with its message; this catches what escapes
    // before or after it (the services, the shell, the message itself).
    terminal.WriteOwnText(std::string("\n") + kErrorLabel + " " + texts::UnexpectedFailure() +
                          "\n" + kErrorLabel + " " + texts::NotGeneratedOrIncomplete() + "\n");
    terminal.Flush();
    return kExitNotCompleted;
  }
}

}  // namespace fenwara::cli
