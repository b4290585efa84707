#include "app/run_flow.h"

#include <memory>
#include <new>

#include "app/run_texts.h"
#include "model/timetable.h"

namespace fenwara {
namespace {

FileDialogRequest SourceDialog() {
  FileDialogRequest request;
  request.title = texts::SourceDialogTitle();
  request.filter = texts::SourceDialogFilter();
  request.flags = kOfnHideReadOnly | kOfnPathMustExist | kOfnFileMustExist | kOfnLongNames;
  return request;
}

RunOutcome RunSteps(IOperator& frame, ISourceReading& reading, ICommunicationGeneration& generation,
                    CTimetable& timetable) {
  const std::optional<std::string> source = frame.AskOpenFile(SourceDialog());
  if (!source) {
    frame.ShowMessageBox(texts::SourceNotChosen(), MessageIcon::Error);
    return RunOutcome::SourceNotChosen;
  }
  frame.RepaintNow();

  const SourceReadResult read = reading.ReadSourceDatabase(
      *source, timetable,
      [&frame](const CTimetable& known) { return frame.GoOnWithCategories(known); });
  if (read.result != 1) {
    return RunOutcome::ReadFailed;
  }
  if (read.stoppedWithCategories) {
    return RunOutcome::StoppedWithCategories;
  }
  if (!read.complete && !frame.GoOnAfterIncompleteRead()) {
    return RunOutcome::IncompleteReadNotWritten;
  }

  const ParamsDialogResult params = frame.RunParamsDialog(timetable);
  if (!params.confirmed) {
    return read.complete ? RunOutcome::ParametersCancelled
                         : RunOutcome::ParametersCancelledAfterIncompleteRead;
  }

  if (generation.GenerateCommunication(timetable, params.numberChangeMode,
                                       params.nonPassengerMode) != 1) {
    return RunOutcome::GenerationNotCompleted;
  }
  // A communication made from an incomplete read must never be announced as ready to send.
  if (!read.complete) {
    frame.ShowMessageBox(texts::GenerationFromIncompleteRead(), MessageIcon::Warning);
    return RunOutcome::CompletedFromIncompleteRead;
  }
  frame.ShowMessageBox(texts::GenerationSucceeded(), MessageIcon::Information);
  return RunOutcome::Completed;
}

}  // namespace

RunOutcome RunConversion(IOperator& frame, ISourceReading& reading,
                         ICommunicationGeneration& generation) {
  auto timetable = std::make_unique<CTimetable>();
  RunOutcome outcome = RunOutcome::OutOfMemory;
  try {
    outcome = RunSteps(frame, reading, generation, *timetable);
  } catch (const std::bad_alloc&) {
    // The timetable is what filled the memory: released first, it leaves room for the message.
    timetable.reset();
    frame.ShowMessageBox(texts::OutOfMemory(), MessageIcon::Error);
  } catch (...) {
    // Whatever else escapes a step ends the run with a message of its own, never with the
    // program's abort: what the exception says is not for the operator.
    outcome = RunOutcome::Failed;
    frame.ShowMessageBox(texts::UnexpectedFailure(), MessageIcon::Error);
  }
  frame.CloseMainWindow();
  timetable.reset();  // only once the window is gone
  return outcome;
}

}  // namespace fenwara
