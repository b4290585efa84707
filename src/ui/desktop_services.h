#pragma once

#include "app/export_app.h"

namespace fenwara::ui {

// The reading and the generation a desktop run uses, both working through the main window.
RunServices MakeDesktopRunServices(IOperator& frame);

}  // namespace fenwara::ui
