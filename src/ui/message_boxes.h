#pragma once

#include <string_view>

#include "frame/export_frame.h"

class QWidget;

namespace fenwara::ui {

// A modal box with an OK button over its owner. An empty caption means the application title.
void ShowModalMessage(QWidget* owner, std::string_view cp1252Text, MessageIcon icon,
                      std::string_view cp1252Caption = {});

}  // namespace fenwara::ui
