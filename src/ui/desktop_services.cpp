/*
 * Builds the reader and generator of a run around the operator frame the caller passes in. The
 * factory holds its own copy of the engine options, so each call starts a new engine with the same
 * settings.
 */
#include "ui/desktop_services.h"

#include <memory>

#include "output/communication_generator.h"
#include "source/source_reader.h"

namespace fenwara::ui {
namespace {

// The reader needs an engine that lives as long as it does.
class CEngineOwningReading : public ISourceReading {
 public:
  CEngineOwningReading(IExportFrame& frame, const jet::EngineOptions& options)
      : m_engine(options), m_reader(frame, m_engine) {}

  SourceReadResult ReadSourceDatabase(const std::string& path, CTimetable& timetable) override {
    return m_reader.ReadSourceDatabase(path, timetable);
  }
  void ShutdownEngine() override { m_reader.ShutdownEngine(); }

 private:
  // Must stay declared before the reader: members are built in this order and destroyed in
  // reverse, so the engine outlives it.
  jet::CJetEngine m_engine;
  CSourceReader m_reader;
};

}  // namespace

RunServicesFactory DesktopRunServices(jet::EngineOptions engineOptions) {
  return [engineOptions](IOperator& frame) {
    RunServices services;
    services.reading = std::make_unique<CEngineOwningReading>(frame, engineOptions);
    services.generation = std::make_unique<CCommunicationGenerator>(frame);
    return services;
  };
}

}  // namespace fenwara::ui
