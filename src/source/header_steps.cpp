// The first two extraction steps: the communication period and the train headers.

#include "model/timetable.h"
#include "source/extraction_step.h"
#include "source/source_reader.h"
#include "source/source_texts.h"
#include "source/step_dates.h"

namespace fenwara {
namespace {

// Working buffer sizes, NUL included.
constexpr std::size_t kCategorySize = 128;
// Counts the NUL, so the longest vector accepted has 1023 bytes; a longer one fails the step
// rather than being cut.
constexpr std::size_t kVectorSize = 1024;
constexpr std::size_t kCodeOrNameSize = 64;

}  // namespace

// Reads the first and last day of the period. An empty result fails the step, because
// emptyResultSucceeds keeps its default of false.
StepOutcome CSourceReader::ExtractCommunicationPeriod(IStepDatabase& database,
                                                      CTimetable& timetable) {
  ExtractionStep step;
  step.statusText = texts::PeriodStatus();
  step.plan = &texts::PeriodPlan();
  step.processRow = [&timetable](const CRowReader& row) {
    const CCalendarDate first = CalendarDateOf(row.Date(0));
    const CCalendarDate last = CalendarDateOf(row.Date(1));
    // Tested only after both reads: a refused date comes back as an empty day, which must not
    // reach the timetable.
    if (!row.Failed()) {
      timetable.SetPeriod(first, last);
    }
  };
  return RunExtractionStep(m_progress, database, step);
}

// Has to run before the contract and transit steps, which look up their trains by number, origin,
// destination and validity. An empty result counts as a failure here too.
StepOutcome CSourceReader::ExtractTrainHeaders(IStepDatabase& database, CTimetable& timetable) {
  ExtractionStep step;
  step.statusText = texts::TrainHeadersStatus();
  step.plan = &texts::TrainHeadersPlan();
  // The member is shared with the later steps, so rows left out by several queries gather in one
  // place.
  step.leftOut = &m_leftOut;
  step.processRow = [&timetable](const CRowReader& row) {
    // Designated initializers are evaluated in order: the columns are read from first to last.
    TrainHeader header{.number = row.Long(0),
                       .category = row.Text(1, kCategorySize),
                       .validFrom = CalendarDateOf(row.Date(2)),
                       .validTo = CalendarDateOf(row.Date(3)),
                       .vector = row.Char(4, kVectorSize),
                       .originCode = row.Text(5, kCodeOrNameSize),
                       .destinationCode = row.Text(6, kCodeOrNameSize),
                       .metres = row.Long(7),
                       .departureSecs = row.Long(8),
                       .arrivalSecs = row.Long(9),
                       .originName = row.Text(10, kCodeOrNameSize),
                       .destinationName = row.Text(11, kCodeOrNameSize)};
    // One refused column drops the whole header, and the pass then stops at that row.
    if (!row.Failed()) {
      timetable.AddTrain(std::move(header));
    }
  };
  StepOutcome outcome = RunExtractionStep(m_progress, database, step);
  // The index is built once, after the last train is added. After a failure it is not built,
  // though trains from earlier rows have already been handed to the timetable.
  if (outcome.succeeded) {
    timetable.BuildIndex();
  }
  return outcome;
}

}  // namespace fenwara
