/*
 * Drives one conversion from the choice of the source to the final message, with the operator, the
 * reading and the generation passed in as interfaces. RunConversion owns the timetable and catches
 * what escapes; RunPhases takes the decisions between the phases; ReadSource fills the timetable
 * and GenerateCommunication writes from it. Each early return carries the outcome that says where
 * the run stopped.
 */
#include "app/run_flow.h"

#include <memory>
#include <new>

#include "app/run_texts.h"
#include "model/timetable.h"

namespace fenwara {

SourceReadResult ReadSource(IOperator& person, ISourceReading& reading, const std::string& path,
                            CTimetable& timetable, const CategoriesCheck& categoriesCheck) {
  SourceReadResult read;
  person.StartProgress();
  // A failed open returns the default result, with opened false; nothing was opened, so Close is
  // not called.
  if (const MaybeFailure failure = reading.Open(path)) {
    person.Tell(texts::NoticeOf(*failure));
    person.EndProgress();
    return read;
  }
  StepsResult steps = reading.ReadSteps(timetable, categoriesCheck);
  // A failed step does not end the read here: the database is still closed and the caller decides,
  // from complete, whether to go on with what was read.
  if (steps.failure) {
    person.Tell(texts::NoticeOf(*steps.failure));
  }
  person.EndProgress();
  read.complete = steps.complete;
  read.leftOut = std::move(steps.leftOut);
  read.stoppedWithCategories = steps.stoppedWithCategories;
  // A failed close leaves opened false although the steps may have succeeded, so RunPhases ends
  // with ReadFailed and writes nothing.
  if (const MaybeFailure failure = reading.Close()) {
    person.Tell(texts::NoticeOf(*failure));
    return read;
  }
  read.opened = true;
  return read;
}

bool GenerateCommunication(IOperator& person, ICommunicationGeneration& generation,
                           const CTimetable& timetable, const RunParameters& parameters) {
  const std::optional<std::string> folder = person.ChooseOutputFolder();
  if (!folder) {
    return false;
  }
  person.Redraw();
  // This choice changes nothing but the warning: Generate below receives the choice about the
  // other trains and not this one.
  if (parameters.numberChanges == NumberChanges::Handled) {
    person.Tell(texts::NumberChangeWarning());
  }
  person.StartProgress();
  const MaybeFailure failure = generation.Generate(*folder, timetable, parameters.otherTrains);
  if (failure) {
    person.Tell(texts::NoticeOf(*failure));
  }
  person.EndProgress();
  return !failure;
}

namespace {

// The order of the checks after the read matters: a stop at the categories ends the run before the
// operator is asked about left-out rows or an incomplete read.
RunOutcome RunPhases(IOperator& person, ISourceReading& reading,
                     ICommunicationGeneration& generation, CTimetable& timetable) {
  const std::optional<std::string> source = person.ChooseSource();
  if (!source) {
    person.Tell(texts::SourceNotChosen());
    return RunOutcome::SourceNotChosen;
  }
  person.Redraw();

  const SourceReadResult read =
      ReadSource(person, reading, *source, timetable,
                 [&person](const CTimetable& known) { return person.GoOnWithCategories(known); });
  if (!read.opened) {
    return RunOutcome::ReadFailed;
  }
  if (read.stoppedWithCategories) {
    return RunOutcome::StoppedWithCategories;
  }
  // Asked even when nothing was left out; the operator's implementation receives the possibly
  // empty list and its refusal counts as a failed read.
  if (!person.GoOnAfterLeftOut(read.leftOut)) {
    return RunOutcome::ReadFailed;
  }
  if (!read.complete && !person.GoOnAfterIncompleteRead()) {
    return RunOutcome::IncompleteReadNotWritten;
  }

  const std::optional<RunParameters> parameters = person.ChooseParameters(timetable);
  if (!parameters) {
    // A cancelled dialog keeps the quality of the read in the outcome, so that a caller can tell a
    // plain cancellation from one after a partial read.
    return read.complete ? RunOutcome::ParametersCancelled
                         : RunOutcome::ParametersCancelledAfterIncompleteRead;
  }
  if (!GenerateCommunication(person, generation, timetable, *parameters)) {
    return RunOutcome::GenerationNotCompleted;
  }
  // A communication made from an incomplete read must never be announced as ready to send.
  if (!read.complete) {
    person.Tell(texts::GenerationFromIncompleteRead());
    return RunOutcome::CompletedFromIncompleteRead;
  }
  person.Tell(texts::GenerationSucceeded());
  return RunOutcome::Completed;
}

}  // namespace

RunOutcome RunConversion(IOperator& person, ISourceReading& reading,
                         ICommunicationGeneration& generation) {
  // Held by pointer so that it can be released at a chosen moment: early when memory runs out,
  // otherwise after Finish.
  auto timetable = std::make_unique<CTimetable>();
  // An exception skips the assignment below, so this starting value is what the bad_alloc handler
  // leaves as the outcome.
  RunOutcome outcome = RunOutcome::OutOfMemory;
  try {
    outcome = RunPhases(person, reading, generation, *timetable);
  } catch (const std::bad_alloc&) {
    // The timetable is what filled the memory: released first, it leaves room for the message.
    timetable.reset();
    person.Tell(texts::OutOfMemory());
  } catch (...) {
    // Whatever else escapes a step ends the run with a message of its own, never with the
    // program's abort: what the exception says is not for the operator.
    outcome = RunOutcome::Failed;
    person.Tell(texts::UnexpectedFailure());
  }
  // Reached on the normal path and after either handler has told its message, so the window is
  // closed in each of these cases.
  person.Finish();
  timetable.reset();  // only once the window is gone
  return outcome;
}

}  // namespace fenwara
