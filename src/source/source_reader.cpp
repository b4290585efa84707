#include "source/source_reader.h"

#include <memory>
#include <utility>

#include "model/calendar_date.h"
#include "model/timetable.h"
#include "source/source_texts.h"

namespace fenwara {

bool HasUsablePeriod(const CTimetable& timetable) {
  const CCalendarDate start(timetable.PeriodStartYear(), timetable.PeriodStartMonth(),
                            timetable.PeriodStartDay());
  const CCalendarDate end(timetable.PeriodEndYear(), timetable.PeriodEndMonth(),
                          timetable.PeriodEndDay());
  return start.IsValid() && end.IsValid() && !(end < start);
}

SourceReadResult CSourceReader::ReadSourceDatabase(const std::string& path, CTimetable& timetable) {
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
  read.complete = RunSteps(source, bar, timetable);
  read.leftOut = std::exchange(m_leftOut, {});
  m_frame.DestroyProgressBar(bar);

  try {
    database->Close();
  } catch (const jet::JetError& error) {
    m_frame.ShowMessageBox(texts::CloseFailed(error.Description()), MessageIcon::Error);
    return read;
  }
  read.result = 1;
  return read;
}

bool CSourceReader::RunSteps(IStepDatabase& database, ProgressBarId bar, CTimetable& timetable) {
  if (ExtractCommunicationPeriod(database, bar, timetable) != 1) {
    return false;
  }
  // A period the communication cannot be built on still lets every step run and every file be
  // written; the read is only not complete.
  const bool usablePeriod = HasUsablePeriod(timetable);
  return ExtractTrainHeaders(database, bar, timetable) == 1 &&
         ExtractContractParameters(database, bar, timetable) == 1 &&
         ExtractTransits(database, bar, timetable) == 1 && usablePeriod;
}

void CSourceReader::ShutdownEngine() {
  m_engine.Shutdown();
}

}  // namespace fenwara
