#include <gtest/gtest.h>

#include <QApplication>

#include "modal_driver.h"
#include "ui/italian_translations.h"

// The widgets need one application object for the whole test program; like the desktop program
// it gets no command line.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  int qtArgumentCount = 1;
  char programName[] = "fenwara_ui_tests";
  char* qtArguments[] = {programName, nullptr};
  QApplication application(qtArgumentCount, qtArguments);
  fenwara::ui::InstallItalianTranslations(application);
  fenwara::ui::testing::InstallModalWatchdog(std::chrono::seconds(60));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
