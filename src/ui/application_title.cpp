#include "ui/application_title.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace fenwara::ui {

QString ApplicationTitle() {
  // The program reads no command line, so the name comes from the executable itself, not argv.
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

}  // namespace fenwara::ui
