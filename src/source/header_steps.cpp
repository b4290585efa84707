// The first two extraction steps: the communication period and the train headers.

#include "model/timetable.h"
#include "source/source_reader.h"
#include "source/source_texts.h"
#include "source/step_frame.h"

namespace fenwara {
namespace {

// Working buffer sizes, NUL included.
constexpr std::size_t kCategorySize = 128;
constexpr std::size_t kVectorSize = 1024;
constexpr std::size_t kCodeOrNameSize = 64;

std::string CompactDate(const jet::JetCalendarDay& date) {
  return FormatCompactDate(date.year, date.month, date.day);
}

}  // namespace

StepOutcome CSourceReader::ExtractCommunicationPeriod(IStepDatabase& database,
                                                      CTimetable& timetable) {
  ExtractionStep step;
  step.statusText = texts::PeriodStatus();
  step.plan = &texts::PeriodPlan();
  step.processRow = [&timetable](const CRowReader& row) {
    const std::string start = CompactDate(row.Date(0));
    const std::string end = CompactDate(row.Date(1));
    if (!row.Failed()) {
      timetable.SetPeriod(start, end);
    }
  };
  return RunExtractionStep(m_progress, database, step);
}

StepOutcome CSourceReader::ExtractTrainHeaders(IStepDatabase& database, CTimetable& timetable) {
  ExtractionStep step;
  step.statusText = texts::TrainHeadersStatus();
  step.plan = &texts::TrainHeadersPlan();
  step.leftOut = &m_leftOut;
  step.processRow = [&timetable](const CRowReader& row) {
    const int number = row.Long(0);
    const std::string category = row.Text(1, kCategorySize);
    const jet::JetCalendarDay from = row.Date(2);
    const jet::JetCalendarDay to = row.Date(3);
    const std::string vector = row.Char(4, kVectorSize);
    const std::string originCode = row.Text(5, kCodeOrNameSize);
    const std::string destinationCode = row.Text(6, kCodeOrNameSize);
    const int metres = row.Long(7);
    const int departureSecs = row.Long(8);
    const int arrivalSecs = row.Long(9);
    const std::string originName = row.Text(10, kCodeOrNameSize);
    const std::string destinationName = row.Text(11, kCodeOrNameSize);
    if (row.Failed()) {
      return;
    }
    timetable.AddTrain(number, category, from.day, from.month, from.year, to.day, to.month, to.year,
                       vector, originCode, destinationCode, metres, departureSecs, arrivalSecs,
                       originName, destinationName);
  };
  StepOutcome outcome = RunExtractionStep(m_progress, database, step);
  if (outcome.succeeded) {
    timetable.BuildIndex();
  }
  return outcome;
}

}  // namespace fenwara
