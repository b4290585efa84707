#include <QApplication>

#include "app/export_app.h"
#include "heap/huge_pages.h"
#include "ui/desktop_services.h"
#include "ui/desktop_shell.h"
#include "ui/italian_translations.h"

int main(int, char** argv) {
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
