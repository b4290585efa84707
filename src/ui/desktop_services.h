#pragma once

#include <utility>

#include "app/default_services.h"
#include "ui/window_system.h"

namespace fenwara::ui {

// The real reading and generation for the desktop program: while the engine waits for the
// database reader, the window system is served as it is at every progress step.
inline RunServicesFactory MakeDesktopRunServices(jet::EngineOptions options = {}) {
  options.whileReading = ServeWindowSystem;
  return MakeRunServices(std::move(options));
}

}  // namespace fenwara::ui
