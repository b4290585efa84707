/*
 * Gives the commands two shared steps: reporting lost output as a failed run, and taking a
 * conversion from its services to its outcome.
 */
#include "cli/command.h"

#include <string>

#include "cli/cli_texts.h"
namespace fenwara::cli {

int OutputFailed(CTerminal& errors) {
  errors.WriteOwnText(std::string(kErrorLabel) + " " + texts::StandardOutputFailed() + "\n");
  errors.Flush();
  return kExitNotCompleted;
}

RunOutcome RunThrough(IOperator& person, const RunServicesFactory& services) {
  RunServices run = services(person);
  const RunOutcome outcome = RunConversion(person, *run.reading, *run.generation);
  // Reached for every outcome RunConversion returns, not only a completed one.
  run.reading->ShutdownEngine();
  return outcome;
}

}  // namespace fenwara::cli
