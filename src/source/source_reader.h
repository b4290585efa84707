#pragma once

#include <string>

#include "frame/export_frame.h"
#include "frame/steps.h"
#include "jet/jet_engine.h"
#include "source/step_rows.h"

namespace fenwara {

class CTimetable;

// Reads the TAVIR database into the timetable: opens it read-only, runs the four extraction
// steps in their fixed order, stopping at the first that fails, and closes it.
class CSourceReader : public ISourceReading {
 public:
  CSourceReader(IExportFrame& frame, jet::CJetEngine& engine) : m_frame(frame), m_engine(engine) {}

  SourceReadResult ReadSourceDatabase(const std::string& path, CTimetable& timetable) override;
  void ShutdownEngine() override;

  // The four steps in their order, stopping at the first that fails; true when all succeeded.
  bool RunSteps(IStepDatabase& database, ProgressBarId bar, CTimetable& timetable);

  // The steps; each returns 1 on success and 0 on failure, after its message if it has one.
  int ExtractCommunicationPeriod(IStepDatabase& database, ProgressBarId bar, CTimetable& timetable);
  int ExtractTrainHeaders(IStepDatabase& database, ProgressBarId bar, CTimetable& timetable);
  int ExtractContractParameters(IStepDatabase& database, ProgressBarId bar, CTimetable& timetable);
  int ExtractTransits(IStepDatabase& database, ProgressBarId bar, CTimetable& timetable);

 private:
  IExportFrame& m_frame;
  jet::CJetEngine& m_engine;
  // What the steps run so far left out; a whole read hands it over in its result.
  LeftOutRows m_leftOut;
};

// Whether the communication period read is one the files can be built on: two real dates,
// the end not before the start.
bool HasUsablePeriod(const CTimetable& timetable);

}  // namespace fenwara
