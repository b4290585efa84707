/*
 * Builds the services of a run around the operator's window. The reading object holds both the
 * engine and the reader that works on it, and forwards each call to the reader, so whoever owns
 * the reading owns the engine too.
 */
#include "app/default_services.h"

#include <memory>

#include "output/communication_generator.h"
#include "source/source_reader.h"

namespace fenwara {
namespace {

class CEngineOwningReading : public ISourceReading {
 public:
  CEngineOwningReading(IProgress& progress, const jet::EngineOptions& options)
      : m_engine(options), m_reader(progress, m_engine) {}

  MaybeFailure Open(const std::string& path) override { return m_reader.Open(path); }
  StepsResult ReadSteps(CTimetable& timetable, const CategoriesCheck& categoriesCheck) override {
    return m_reader.ReadSteps(timetable, categoriesCheck);
  }
  MaybeFailure Close() override { return m_reader.Close(); }
  void ShutdownEngine() override { m_reader.ShutdownEngine(); }

 private:
  jet::CJetEngine m_engine;  // declared first: the reader uses it until it is gone
  CSourceReader m_reader;
};

}  // namespace

RunServicesFactory MakeRunServices(jet::EngineOptions engineOptions) {
  // The options are captured by copy, so the factory can outlive the call that made it; each use
  // builds a new engine and a new generator.
  return [engineOptions](IOperator& frame) {
    RunServices services;
    services.reading = std::make_unique<CEngineOwningReading>(frame, engineOptions);
    services.generation = std::make_unique<CCommunicationGenerator>(frame);
    return services;
  };
}

RunServices MakeDefaultRunServices(IOperator& frame) {
  return MakeRunServices()(frame);
}

}  // namespace fenwara
