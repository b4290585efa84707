#pragma once

#include <memory>
#include <string>

#include "jet/jet_engine.h"
#include "ports/left_out_rows.h"
#include "ports/progress.h"
#include "ports/run_services.h"
#include "source/extraction_step.h"
#include "source/step_rows.h"

namespace fenwara {

class CTimetable;

// Reads the TAVIR database into the timetable: opens it read-only, runs the four extraction
// steps in their fixed order, stopping at the first that fails, and closes it.
class CSourceReader : public ISourceReading {
 public:
  CSourceReader(IProgress& progress, jet::CJetEngine& engine)
      : m_progress(progress), m_engine(engine) {}

  MaybeFailure Open(const std::string& path) override;
  StepsResult ReadSteps(CTimetable& timetable, const CategoriesCheck& categoriesCheck) override;
  MaybeFailure Close() override;
  void ShutdownEngine() override;

  // The four steps over any source of rows, in their order, stopping at the first that fails.
  // The check, when given, is asked between the train headers and the contracts; a no from it
  // ends the steps there.
  StepsResult RunSteps(IStepDatabase& database, CTimetable& timetable,
                       const CategoriesCheck& categoriesCheck = {});

  StepOutcome ExtractCommunicationPeriod(IStepDatabase& database, CTimetable& timetable);
  StepOutcome ExtractTrainHeaders(IStepDatabase& database, CTimetable& timetable);
  StepOutcome ExtractContractParameters(IStepDatabase& database, CTimetable& timetable);
  StepOutcome ExtractTransits(IStepDatabase& database, CTimetable& timetable);

 private:
  IProgress& m_progress;
  jet::CJetEngine& m_engine;
  std::unique_ptr<jet::CJetDatabase> m_database;
  // What the steps run so far left out.
  LeftOutRows m_leftOut;
};

// Whether the communication period read is one the files can be built on: two real dates,
// the end not before the start.
bool HasUsablePeriod(const CTimetable& timetable);

}  // namespace fenwara
