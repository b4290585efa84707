#include "app/default_services.h"

#include <memory>

#include "output/communication_generator.h"
#include "source/source_reader.h"

namespace fenwara {
namespace {

class CEngineOwningReading : public ISourceReading {
 public:
  CEngineOwningReading(IExportFrame& frame, const jet::EngineOptions& options)
      : m_engine(options), m_reader(frame, m_engine) {}

  SourceReadResult ReadSourceDatabase(const std::string& path, CTimetable& timetable,
                                      const CategoriesCheck& categoriesCheck) override {
    return m_reader.ReadSourceDatabase(path, timetable, categoriesCheck);
  }
  void ShutdownEngine() override { m_reader.ShutdownEngine(); }

 private:
  jet::CJetEngine m_engine;  // declared first: the reader uses it until it is gone
  CSourceReader m_reader;
};

}  // namespace

RunServicesFactory MakeRunServices(jet::EngineOptions engineOptions) {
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
