#pragma once

#include "app/export_app.h"
#include "jet/jet_engine.h"

namespace fenwara::ui {

// The reading and the generation of a desktop run, both working through the main window; the
// reading owns the database engine it uses.
RunServicesFactory DesktopRunServices(jet::EngineOptions engineOptions = {});

}  // namespace fenwara::ui
