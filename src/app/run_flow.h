#pragma once

#include <string>

#include "ports/left_out_rows.h"
#include "ports/run_operator.h"
#include "ports/run_services.h"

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
RunOutcome RunConversion(IOperator& person, ISourceReading& reading,
                         ICommunicationGeneration& generation);

struct SourceReadResult {
  // The database was opened and closed again.
  bool opened = false;
  // Every extraction step succeeded and the period is one the files can be built on.
  bool complete = false;
  // The rows the steps that ran left out because a key has no match.
  LeftOutRows leftOut{};
  // The read ended after the train headers on the operator's word; nothing after them was read.
  bool stoppedWithCategories = false;
};

// The reading phase of the run: the progress bar, opening, the steps, closing; each failure
// told while the bar still shows and before the database is closed.
SourceReadResult ReadSource(IOperator& person, ISourceReading& reading, const std::string& path,
                            CTimetable& timetable, const CategoriesCheck& categoriesCheck = {});

// The generation phase of the run: the folder, the number-change notice, the progress bar and
// the writers; a writer's failure told while the bar still shows. Whether every file was
// written and put in place.
bool GenerateCommunication(IOperator& person, ICommunicationGeneration& generation,
                           const CTimetable& timetable, const RunParameters& parameters);

}  // namespace fenwara
