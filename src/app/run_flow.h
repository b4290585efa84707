#pragma once

#include "frame/export_frame.h"
#include "frame/steps.h"

namespace fenwara {

// How a run ended; the desktop program always exits with 0, the batch converter maps this to
// its exit status.
enum class RunOutcome {
  SourceNotChosen,
  ReadFailed,
  IncompleteReadNotWritten,  // the operator chose to write nothing after an incomplete read
  ParametersCancelled,
  ParametersCancelledAfterIncompleteRead,  // the dialog (or the category listing) saw a part
  StoppedWithCategories,   // the operator ended the run once the categories were known
  GenerationNotCompleted,  // folder choice cancelled or a writer failed
  CompletedFromIncompleteRead,
  Completed,
  OutOfMemory,  // the run was stopped and told so
  Failed,       // an unexpected failure stopped the run, which told so
};

// The whole conversion, in its fixed order: choose the source, read it, choose the parameters,
// generate, report; then close the main window and release the timetable.
RunOutcome RunConversion(IOperator& frame, ISourceReading& reading,
                         ICommunicationGeneration& generation);

}  // namespace fenwara
