#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "check/communication_folder.h"

// The batch converter's own texts, as UTF-8; the run's messages are in app/run_texts.h, the
// rows left out in left_out_texts.h and the system's reasons in file_failure_texts.h.
namespace fenwara::cli::texts {

// The command line.
std::string SecondSource(std::string_view argument);
std::string UnknownOption(std::string_view spelled);
std::string OptionTakesNoValue(std::string_view spelled);
std::string OptionNeedsValue(std::string_view spelled, std::string_view valueName);
std::string OptionRepeated(std::string_view spelled);
std::string CheckRepeated();
std::string OptionsExcludeEachOther(std::string_view first, std::string_view second);
std::string CheckWithSource(std::string_view source);
std::string ReportWithSource(std::string_view source);
std::string AgainstWithoutReport();
std::string SourceMissing();
std::string CompareWithSource(std::string_view source);
std::string UnknownFormat(std::string_view typed);
std::string FormatWithoutCompare();
std::string HelpHint();
std::string UsageText();

// The commands.
std::string StandardOutputFailed();
std::string UnexpectedFailure();
std::string NotGeneratedOrIncomplete();
std::string FolderCannotTakeFiles(std::string_view folder);
std::string FolderUnchanged(std::string_view folder);
std::string ConversionInterrupted(std::string_view folder);
std::string CheckFolderMissing(std::string_view folder);
std::string CheckFolderInaccessible(std::string_view folder);
std::string CheckFolderIsAFile(std::string_view folder);
std::string CheckFolderNotAFolder(std::string_view folder);
// Why a path given for a communication's folder cannot be read at all; empty for a folder.
std::string UnusableFolder(check::FolderState state, std::string_view folder);
std::string ReportFolderFaulty(std::string_view folder, std::uint64_t faults);
std::string RunCheckFirst(std::string_view folder);

// The conversion's operator.
std::string IncompleteReadNothingWritten(std::string_view folder);
std::string UnknownCategory(std::string_view typed);
std::string RepeatedCategory(std::string_view typed);
std::string CategoriesPresent();
std::string CategoryNotVerifiable(std::string_view typed);
std::string ExcludedListNotWritten(std::string_view path);
std::string Reason(std::string_view reason);

}  // namespace fenwara::cli::texts
