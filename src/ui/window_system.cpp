#include "ui/window_system.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace fenwara::ui {

void ServeWindowSystem() {
  // A paint handler that reports progress would come back here; one level is enough.
  static bool serving = false;
  if (serving || QCoreApplication::instance() == nullptr) {
    return;
  }
  serving = true;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  serving = false;
}

}  // namespace fenwara::ui
