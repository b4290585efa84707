#include <QApplication>
#include <cstdio>

#include "app/export_app.h"
#include "heap/huge_pages.h"
#include "ui/desktop_services.h"
#include "ui/desktop_shell.h"
#include "ui/italian_translations.h"

namespace {

int RunDesktopProgram(char** argv) {
  fenwara::heap::UseHugePages(argv);
  // The program reads no command line, not even the toolkit's own options.
  int argumentCount = 1;
  char programName[] = "fenwara";
  char* arguments[] = {programName, nullptr};
  QApplication application(argumentCount, arguments);
  fenwara::ui::InstallItalianTranslations(application);

  fenwara::ui::CDesktopShell shell;
  fenwara::CExportApp app(shell, fenwara::ui::MakeDesktopRunServices());
  app.InitInstance();
  // The run has closed the main window; with no window left there is no event loop to enter.
  return app.ExitInstance();
}

}  // namespace

int main(int, char** argv) {
  try {
    return RunDesktopProgram(argv);
  } catch (...) {
    // The run shows its own message for whatever escapes a step; this is what escapes the
    // start or the end of the program, when there may be no window left to show it.
    std::fputs("fenwara: errore imprevisto, l'elaborazione è stata interrotta.\n", stderr);
    return 1;
  }
}
