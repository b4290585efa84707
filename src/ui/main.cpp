#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/export_app.h"
#include "heap/huge_pages.h"
#include "ui/desktop_services.h"
#include "ui/desktop_shell.h"
#include "ui/display_check.h"
#include "ui/italian_translations.h"
#include "ui/ui_texts.h"

namespace {

// While the toolkit starts: its English messages are kept from the user, and a start it cannot
// survive (a display named but out of reach) ends with the program's own message and exit 1
// instead of the toolkit's abort.
void StartMessageHandler(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type == QtFatalMsg) {
    std::fputs(fenwara::ui::NoDisplayMessage().c_str(), stderr);
    std::_Exit(1);
  }
}

int RunDesktopProgram() {
  fenwara::heap::UseHugePages();
  // The program reads no command line, not even the toolkit's own options.
  int argumentCount = 1;
  char programName[] = "fenwara";
  char* arguments[] = {programName, nullptr};
  const QtMessageHandler previousHandler = qInstallMessageHandler(StartMessageHandler);
  QApplication application(argumentCount, arguments);
  qInstallMessageHandler(previousHandler);
  fenwara::ui::InstallItalianTranslations(application);

  fenwara::ui::CDesktopShell shell;
  fenwara::CExportApp app(shell, fenwara::ui::MakeDesktopRunServices());
  app.InitInstance();
  // The run has closed the main window; with no window left there is no event loop to enter.
  return app.ExitInstance();
}

}  // namespace

int main() {
  // Without a screen the desktop program cannot even show its first dialog: a failed run, said
  // in Italian, where every run that could be shown ends with 0.
  if (fenwara::ui::DisplayMissing(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                                  std::getenv("WAYLAND_DISPLAY"))) {
    std::fputs(fenwara::ui::NoDisplayMessage().c_str(), stderr);
    return 1;
  }
  try {
    return RunDesktopProgram();
  } catch (...) {
    // The run shows its own message for whatever escapes a step; this is what escapes the
    // start or the end of the program, when there may be no window left to show it.
    std::fputs(fenwara::ui::texts::kUnexpectedFailure, stderr);
    return 1;
  }
}
