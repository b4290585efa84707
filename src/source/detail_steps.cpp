// The last two extraction steps: contract parameters and transits, attached to the trains the
// header step put into the timetable and found through its key index.

#include "model/timetable.h"
#include "source/extraction_step.h"
#include "source/source_reader.h"
#include "source/source_texts.h"
#include "source/step_dates.h"

namespace fenwara {
namespace {

constexpr std::size_t kCodeOrNameSize = 64;

}  // namespace

StepOutcome CSourceReader::ExtractContractParameters(IStepDatabase& database,
                                                     CTimetable& timetable) {
  ExtractionStep step;
  step.statusText = texts::ContractParametersStatus();
  step.plan = &texts::ContractParametersPlan();
  // A database without any 'ZQ' contract is complete: the trains simply have none.
  step.emptyResultSucceeds = true;
  step.leftOut = &m_leftOut;
  step.processRow = [&timetable, &leftOut = m_leftOut](const CRowReader& row) {
    const int number = row.Long(0);
    const CCalendarDate validFrom = CalendarDateOf(row.Date(1));
    const CCalendarDate validTo = CalendarDateOf(row.Date(2));
    const std::string originCode = row.Text(3, kCodeOrNameSize);
    const std::string destinationCode = row.Text(4, kCodeOrNameSize);
    const int metres = row.Long(5);
    const int departureSecs = row.Long(6);
    const int arrivalSecs = row.Long(7);
    const std::string fromName = row.Text(8, kCodeOrNameSize);
    const std::string toName = row.Text(9, kCodeOrNameSize);
    const std::string fromCode = row.Text(10, kCodeOrNameSize);
    const std::string toCode = row.Text(11, kCodeOrNameSize);
    if (row.Failed()) {
      return;
    }
    if (CTrain* train =
            timetable.FindTrain({number, originCode, destinationCode, validFrom, validTo})) {
      train->SetContract(metres, departureSecs, arrivalSecs, fromName, toName, fromCode, toCode);
    } else {
      leftOut.push_back({LeftOutCause::ContractTrain, std::to_string(number), fromCode});
    }
  };
  return RunExtractionStep(m_progress, database, step);
}

StepOutcome CSourceReader::ExtractTransits(IStepDatabase& database, CTimetable& timetable) {
  CTrain* current = nullptr;
  ExtractionStep step;
  step.statusText = texts::TransitsStatus();
  step.plan = &texts::TransitsPlan();
  // A timetable with trains and not a single stop was not read whole: the transits vanished
  // (a damaged table, or rows whose stations no longer join). Without a 'ZQ' contract a
  // database is complete; without transits it never is.
  step.emptyResultSucceeds = timetable.Trains().empty();
  step.leftOut = &m_leftOut;
  step.processRow = [&timetable, &current, &leftOut = m_leftOut](const CRowReader& row) {
    const int number = row.Long(0);
    const CCalendarDate validFrom = CalendarDateOf(row.Date(1));
    const CCalendarDate validTo = CalendarDateOf(row.Date(2));
    const std::string originCode = row.Text(3, kCodeOrNameSize);
    const std::string destinationCode = row.Text(4, kCodeOrNameSize);
    const int progr = row.Long(5);
    const std::string stationCode = row.Text(6, kCodeOrNameSize);
    const std::string stationName = row.Text(7, kCodeOrNameSize);
    const int arrivalSecs = row.Long(8);
    const int departureSecs = row.Long(9);
    const int metres = row.Long(10);
    const char stopType = row.FirstCharacter(11);
    if (row.Failed()) {
      return;
    }
    // Rows of one train come together, so the lookup is made once per group.
    const TrainKey key{number, originCode, destinationCode, validFrom, validTo};
    if (current == nullptr || !current->Matches(key)) {
      current = timetable.FindTrain(key);
    }
    if (current != nullptr) {
      current->AddTransit(progr, stationCode, stationName, arrivalSecs, departureSecs, metres,
                          stopType);
    } else {
      leftOut.push_back({LeftOutCause::TransitTrain, std::to_string(number), stationCode});
    }
  };
  return RunExtractionStep(m_progress, database, step);
}

}  // namespace fenwara
