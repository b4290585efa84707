#include "cli/compare_command.h"

#include "cli/terminal.h"
#include "compare/checked_reading.h"
#include "compare/communication_diff.h"
#include "compare/compare_texts.h"

namespace fenwara::cli {

int CCompareCommand::Run() {
  CTerminal& errors = m_streams.errors;
  const auto [before, after] = compare::CheckAndReadBoth(m_request.before, m_request.after);
  bool trouble = false;
  for (const compare::CheckedCommunication* folder : {&before, &after}) {
    if (!folder->snapshot) {
      errors.WriteOwnText(std::string(kErrorLabel) +
                          " --compare: " + compare::texts::FolderTroubleText(*folder) + "\n");
      trouble = true;
    }
  }
  if (trouble) {
    errors.Flush();
    return kExitUsage;
  }
  const std::vector<compare::Change> changes =
      compare::CompareCommunications(*before.snapshot, *after.snapshot);
  CTerminal report(m_streams.out, false, m_streams.utf8);
  report.WriteProgramText(
      m_request.tsv ? compare::texts::TsvReport(changes)
                    : compare::texts::HumanReport(changes, compare::TotalsOf(*before.snapshot),
                                                  compare::TotalsOf(*after.snapshot)));
  report.Flush();
  if (report.Failed()) {
    OutputFailed(errors);
    return kExitUsage;
  }
  return changes.empty() ? kExitCompleted : kExitNotCompleted;
}

}  // namespace fenwara::cli
