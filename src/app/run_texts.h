#pragma once

#include <string>
#include <string_view>

#include "ports/failure.h"
#include "ports/notice.h"

// Every message the run gives its operator, as code page 1252 bytes.
namespace fenwara::texts {

// The message telling the operator of a step's or a writer's failure.
Notice NoticeOf(const Failure& failure);

Notice SourceNotChosen();
Notice NumberChangeWarning();
Notice GenerationSucceeded();
Notice GenerationFromIncompleteRead();
Notice OutOfMemory();
Notice UnexpectedFailure();
// The refusal of an empty passenger list when the other trains are left out.
Notice PassengerChoiceRejected();

std::string MainWindowTitle();

}  // namespace fenwara::texts
