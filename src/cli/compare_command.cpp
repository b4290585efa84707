#include "cli/compare_command.h"

#include "cli/cli_texts.h"
#include "cli/terminal.h"
#include "compare/checked_reading.h"
#include "compare/communication_diff.h"
#include "compare/compare_texts.h"

namespace fenwara::cli {
namespace {

// Why the folder is not compared: no folder to read, or a communication with faults.
std::string TroubleText(const compare::CheckedCommunication& folder) {
  if (std::string unusable = texts::UnusableFolder(folder.soundness.state, folder.folder);
      !unusable.empty()) {
    return unusable;
  }
  return compare::texts::FolderTroubleText(folder);
}

}  // namespace

int CCompareCommand::Run() {
  CTerminal& errors = m_streams.errors;
  const auto [before, after] = compare::CheckAndReadBoth(m_request.before, m_request.after);
  bool trouble = false;
  for (const compare::CheckedCommunication* folder : {&before, &after}) {
    if (!folder->snapshot) {
      errors.WriteOwnText(std::string(kErrorLabel) + " --compare: " + TroubleText(*folder) + "\n");
      trouble = true;
    }
  }
  if (trouble) {
    errors.Flush();
    return kExitUsage;
  }
  // Each change is written as it is found: two communications that differ everywhere give
  // millions of lines, which are never all held.
  CTerminal report(m_streams.out, false, m_streams.utf8);
  if (m_request.tsv) {
    report.WriteProgramText(compare::texts::TsvHeader());
  }
  const std::uint64_t changes =
      compare::StreamChanges(*before.snapshot, *after.snapshot, [&](const compare::Change& change) {
        report.WriteProgramText(m_request.tsv ? compare::texts::TsvLine(change)
                                              : compare::texts::HumanLine(change));
      });
  if (!m_request.tsv && changes > 0) {
    report.WriteProgramText(compare::texts::HumanSummary(
        changes, compare::TotalsOf(*before.snapshot), compare::TotalsOf(*after.snapshot)));
  }
  report.Flush();
  if (report.Failed()) {
    OutputFailed(errors);
    return kExitUsage;
  }
  return changes == 0 ? kExitCompleted : kExitNotCompleted;
}

}  // namespace fenwara::cli
