#pragma once

#include <string>

namespace fenwara::texts {

// The run flow's own texts, as code page 1252 bytes.
std::string SourceDialogTitle();
std::string SourceDialogFilter();
std::string SourceNotChosen();
std::string GenerationSucceeded();
std::string GenerationFromIncompleteRead();
std::string OutOfMemory();
std::string UnexpectedFailure();
std::string MainWindowTitle();
// The parameters dialog's refusal of an empty passenger list when the other trains are left out.
std::string PassengerChoiceRejected();

}  // namespace fenwara::texts
