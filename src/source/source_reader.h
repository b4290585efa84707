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

  SourceReadResult ReadSourceDatabase(const std::string& path, CTimetable& timetable,
                                      const CategoriesCheck& categoriesCheck) override;
  void ShutdownEngine() override;

  // The four steps in their order, stopping at the first that fails; true when all succeeded.
  // The check, when given, is asked between the train headers and the contracts; a no from it
  // ends the steps there.
  bool RunSteps(IStepDatabase& database, ProgressBarId bar, CTimetable& timetable,
                const CategoriesCheck& categoriesCheck = {});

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
  // The steps ended after the train headers on the check's word.
  bool m_stoppedWithCategories = false;
};

// Whether the communication period read is one the files can be built on: two real dates,
// the end not before the start.
bool HasUsablePeriod(const CTimetable& timetable);

}  // namespace fenwara
