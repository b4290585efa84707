#pragma once

#include <QString>

namespace fenwara::ui {

// The caption of every message box but the writers': the program file's base name.
QString ApplicationTitle();

}  // namespace fenwara::ui
