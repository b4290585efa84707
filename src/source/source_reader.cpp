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

SourceReadResult CSourceReader::ReadSourceDatabase(const std::string& path, CTimetable& timetable,
                                                   const CategoriesCheck& categoriesCheck) {
  SourceReadResult read;
  const ProgressBarId bar = m_frame.CreateProgressBar();
  std::unique_ptr<jet::CJetDatabase> database;
  try {
    database = m_engine.OpenDatabase(path);
  } catch (const jet::JetError& error) {
    m_frame.ShowMessageBox(texts::OpenFailed(error.Description()), MessageIcon::Error);
    m_frame.DestroyProgressBar(bar);
    return read;
  }

  // The later statements' readers run while the earlier steps build the trains.
  database->ReadAhead({&texts::PeriodPlan(), &texts::TrainHeadersPlan(),
                       &texts::ContractParametersPlan(), &texts::TransitsPlan()});
  CJetStepDatabase source(*database);
  read.complete = RunSteps(source, bar, timetable, categoriesCheck);
  read.leftOut = std::exchange(m_leftOut, {});
  read.stoppedWithCategories = std::exchange(m_stoppedWithCategories, false);
  m_frame.DestroyProgressBar(bar);

  // Closing also stops the readers of the statements a stopped read left unread.
  try {
    database->Close();
  } catch (const jet::JetError& error) {
    m_frame.ShowMessageBox(texts::CloseFailed(error.Description()), MessageIcon::Error);
    return read;
  }
  read.result = 1;
  return read;
}

bool CSourceReader::RunSteps(IStepDatabase& database, ProgressBarId bar, CTimetable& timetable,
                             const CategoriesCheck& categoriesCheck) {
  if (ExtractCommunicationPeriod(database, bar, timetable) != 1) {
    return false;
  }
  // A period the communication cannot be built on still lets every step run and every file be
  // written; the read is only not complete.
  const bool usablePeriod = HasUsablePeriod(timetable);
  if (ExtractTrainHeaders(database, bar, timetable) != 1) {
    return false;
  }
  if (StopsWithCategories(categoriesCheck, usablePeriod, timetable)) {
    m_stoppedWithCategories = true;
    return false;
  }
  return ExtractContractParameters(database, bar, timetable) == 1 &&
         ExtractTransits(database, bar, timetable) == 1 && usablePeriod;
}

void CSourceReader::ShutdownEngine() {
  m_engine.Shutdown();
}

}  // namespace fenwara
