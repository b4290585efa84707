#pragma once

#include <string>
#include <vector>

#include "compare/checked_reading.h"
#include "compare/communication_diff.h"
#include "compare/communication_snapshot.h"

// Every text of the comparison: the report as code page 1252, the troubles as UTF-8.
namespace fenwara::compare::texts {

// A record the snapshot could not take, where the check found none.
std::string RecordNotTaken();

// The comparison for a reader: one line per change, then the totals before and after; nothing
// at all when there is no change.
std::string HumanReport(const std::vector<Change>& changes, const Totals& before,
                        const Totals& after);
// Its parts, for a report written as the changes are found: a change's line, and what follows
// the last one.
std::string HumanLine(const Change& change);
std::string HumanSummary(std::uint64_t changes, const Totals& before, const Totals& after);

// The comparison for scripts: a header line, then one tab-separated line per change.
std::string TsvReport(const std::vector<Change>& changes);
std::string TsvHeader();
std::string TsvLine(const Change& change);

// Why a folder's communication cannot be compared, without the program's label, for the
// command's message on standard error; UTF-8, as the folder was typed. A path that is no folder
// at all is the command line's to tell.
std::string FolderTroubleText(const CheckedCommunication& folder);

}  // namespace fenwara::compare::texts
