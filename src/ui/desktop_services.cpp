#include "ui/desktop_services.h"

#include <memory>

#include "output/communication_generator.h"
#include "source/source_reader.h"

namespace fenwara::ui {

RunServices MakeDesktopRunServices(IOperator& frame) {
  RunServices services;
  services.reading = std::make_unique<CSourceReader>(frame);
  services.generation = std::make_unique<CCommunicationGenerator>(frame);
  return services;
}

}  // namespace fenwara::ui
