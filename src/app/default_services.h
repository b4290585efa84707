#pragma once

#include "app/export_app.h"
#include "jet/jet_engine.h"

namespace fenwara {

// The real reading (Jet engine, extraction steps) and generation (the eight writers) of a run,
// both working through the given main window. The reading owns the engine it uses.
RunServicesFactory MakeRunServices(jet::EngineOptions engineOptions = {});

// The same with the engine's default options.
RunServices MakeDefaultRunServices(IOperator& frame);

}  // namespace fenwara
