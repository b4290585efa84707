#include "source/source_reader.h"

#include <memory>
#include <utility>

#include "model/calendar_date.h"
#include "model/timetable.h"
#include "source/source_texts.h"

namespace fenwara {

bool HasUsablePeriod(const CTimetable& timetable) {
  const CCalendarDate start = timetable.PeriodFirst();
  const CCalendarDate end = timetable.PeriodLast();
  return start.IsValid() && end.IsValid() && !(end < start);
}

namespace {

// The train headers are the only step that adds categories: after them the list is final, and
// the contracts and transits still to come take most of the read. A read that is already
// incomplete is not judged early, so that it is told as such at the end.
bool StopsWithCategories(const CategoriesCheck& categoriesCheck, bool usablePeriod,
                         const CTimetable& timetable) {
  return categoriesCheck && usablePeriod && !categoriesCheck(timetable);
}

}  // namespace

MaybeFailure CSourceReader::Open(const std::string& path) {
  try {
    m_database = m_engine.OpenDatabase(path);
  } catch (const jet::JetError& error) {
    return EngineFailure(FailureKind::OpenDatabase, error.Description());
  }
  // The later statements' readers run while the earlier steps build the trains.
  m_database->ReadAhead({&texts::PeriodPlan(), &texts::TrainHeadersPlan(),
                         &texts::ContractParametersPlan(), &texts::TransitsPlan()});
  return std::nullopt;
}

StepsResult CSourceReader::ReadSteps(CTimetable& timetable,
                                     const CategoriesCheck& categoriesCheck) {
  CJetStepDatabase source(*m_database);
  return RunSteps(source, timetable, categoriesCheck);
}

MaybeFailure CSourceReader::Close() {
  // Closing also stops the readers of the statements a stopped read left unread.
  const std::unique_ptr<jet::CJetDatabase> database = std::move(m_database);
  try {
    database->Close();
  } catch (const jet::JetError& error) {
    return EngineFailure(FailureKind::CloseDatabase, error.Description());
  }
  return std::nullopt;
}

StepsResult CSourceReader::RunSteps(IStepDatabase& database, CTimetable& timetable,
                                    const CategoriesCheck& categoriesCheck) {
  StepsResult result;
  const auto failed = [&](StepOutcome step) {
    result.failure = std::move(step.failure);
    result.leftOut = std::exchange(m_leftOut, {});
    return result;
  };
  StepOutcome step = ExtractCommunicationPeriod(database, timetable);
  if (!step.succeeded) {
    return failed(std::move(step));
  }
  // A period the communication cannot be built on still lets every step run and every file be
  // written; the read is only not complete.
  const bool usablePeriod = HasUsablePeriod(timetable);
  step = ExtractTrainHeaders(database, timetable);
  if (!step.succeeded) {
    return failed(std::move(step));
  }
  if (StopsWithCategories(categoriesCheck, usablePeriod, timetable)) {
    result.stoppedWithCategories = true;
    return failed({});
  }
  step = ExtractContractParameters(database, timetable);
  if (!step.succeeded) {
    return failed(std::move(step));
  }
  step = ExtractTransits(database, timetable);
  if (!step.succeeded) {
    return failed(std::move(step));
  }
  result.complete = usablePeriod;
  result.leftOut = std::exchange(m_leftOut, {});
  return result;
}

void CSourceReader::ShutdownEngine() {
  m_engine.Shutdown();
}

}  // namespace fenwara
