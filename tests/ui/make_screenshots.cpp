// Takes the screenshots of the documentation: the main window while the reading runs, the
// open-file dialog and the parameters dialog over it. Run it under Xvfb with a window manager,
// from the top folder of the project, as
//   xvfb-run -a -s "-screen 0 1024x768x24" sh tests/ui/with_window_manager.sh
//     env QT_QPA_PLATFORM=xcb build/normal/bin/fenwara_ui_screenshots docs
// (one command line). With "small-screen" after the folder it takes instead the whole screen
// with the main window and the parameters dialog, for a laptop's screen at scale factor 2:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh tests/ui/with_window_manager.sh
//     env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 build/normal/bin/fenwara_ui_screenshots docs
//     small-screen
// Usage: fenwara_ui_screenshots <folder> [small-screen]
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <utility>

#include "model/timetable.h"
#include "text/cp1252.h"
#include "ui/file_dialogs.h"
#include "ui/italian_translations.h"
#include "ui/main_window.h"
#include "ui/params_dialog.h"

namespace {

using fenwara::text::Cp1252FromUtf8;

QPixmap GrabScreenRegion(const QRect& region) {
  return QGuiApplication::primaryScreen()->grabWindow(0, region.x(), region.y(), region.width(),
                                                      region.height());
}

// The categories the parameters dialog lists, one train of each.
void AddScreenshotCategories(fenwara::CTimetable& timetable) {
  for (const std::string& category :
       {std::string("REG"), std::string("RV"), std::string("IC"), std::string("ICN"),
        std::string("EC"), std::string("MRI"), Cp1252FromUtf8("Città")}) {
    timetable.AddTrain({.category = category});
  }
}

// The main window with its strip and bar, and the parameters dialog over it, on the whole screen.
bool TakeSmallScreen(fenwara::ui::CMainWindow& frame, const QDir& folder) {
  frame.CreateProgressBar();
  frame.ShowStatusText(Cp1252FromUtf8("Estrazione orari transito treni"));
  frame.SetProgress(64);
  fenwara::CTimetable timetable;
  AddScreenshotCategories(timetable);
  fenwara::ui::CParamsDialog dialog(&frame, timetable);
  dialog.show();
  if (!QTest::qWaitForWindowExposed(&dialog)) {
    return false;
  }
  QTest::qWait(300);
  QScreen* screen = QGuiApplication::primaryScreen();
  const bool saved =
      screen->grabWindow(0).save(folder.filePath(QStringLiteral("small-screen.png")));
  dialog.reject();
  frame.DestroyProgressBar();
  frame.CloseMainWindow();
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  const bool smallScreen = argc == 3 && std::strcmp(argv[2], "small-screen") == 0;
  if (argc != 2 && !smallScreen) {
    std::fprintf(stderr, "usage: fenwara_ui_screenshots <folder> [small-screen]\n");
    return 2;
  }
  // Absolute: the file dialog is opened in another working folder.
  const QDir folder(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
  int qtArgumentCount = 1;
  char programName[] = "fenwara";
  char* qtArguments[] = {programName, nullptr};
  QApplication application(qtArgumentCount, qtArguments);
  fenwara::ui::InstallItalianTranslations(application);

  fenwara::ui::CMainWindow frame("Mivola");
  frame.ShowAndWaitForExpose();
  frame.setWindowTitle(QStringLiteral("Fenwara - \"Estrazione Comunicazione Quorvex da Tavir\""));
  if (smallScreen) {
    return TakeSmallScreen(frame, folder) ? 0 : 1;
  }
  frame.CreateProgressBar();
  frame.ShowStatusText(Cp1252FromUtf8("Estrazione intestazione treni"));
  frame.SetProgress(42);
  const bool mainSaved = GrabScreenRegion(frame.frameGeometry())
                             .save(folder.filePath(QStringLiteral("main-window.png")));
  frame.DestroyProgressBar();
  frame.RepaintNow();

  // The open-file dialog in a folder with two databases and a subfolder.
  QTemporaryDir databases;
  QDir(databases.path()).mkdir(QStringLiteral("archivio"));
  for (const auto& [name, size] : {std::pair{"orario-estivo-2026.mdb", 43'581'440},
                                   std::pair{"orario-invernale-2025.mdb", 41'943'040}}) {
    QFile file(databases.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size)) {
      std::fprintf(stderr, "cannot write %s\n", name);
      return 1;
    }
  }
  QDir::setCurrent(databases.path());
  bool fileDialogSaved = false;
  QTimer::singleShot(1500, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog != nullptr) {
      fileDialogSaved = GrabScreenRegion(frame.frameGeometry().united(dialog->frameGeometry()))
                            .save(folder.filePath(QStringLiteral("file-dialog.png")));
      dialog->close();
    }
  });
  fenwara::ui::FileDialogRequest request;
  request.title = Cp1252FromUtf8("Selezione del Database TAVIR di origine");
  request.filter = "Database JET (*.mdb; *.mde)|*.mdb; *.mde|Tutti i files (*.*)|*.*||";
  request.flags = fenwara::ui::kOfnFileMustExist;
  fenwara::ui::RunOpenFileDialog(&frame, request);
  if (!fileDialogSaved) {
    std::fprintf(stderr, "no file dialog to take\n");
  }

  fenwara::CTimetable timetable;
  AddScreenshotCategories(timetable);
  fenwara::ui::CParamsDialog dialog(&frame, timetable);
  dialog.show();
  if (!QTest::qWaitForWindowExposed(&dialog)) {
    return 1;
  }
  auto* categories = dialog.findChild<QListWidget*>(QStringLiteral("1203"));
  for (const int row : {5, 4}) {
    QTest::mouseClick(categories->viewport(), Qt::LeftButton, {},
                      categories->visualItemRect(categories->item(row)).center());
  }
  QTest::qWait(100);
  const bool dialogSaved = GrabScreenRegion(frame.frameGeometry())
                               .save(folder.filePath(QStringLiteral("params-dialog.png")));
  dialog.reject();
  frame.CloseMainWindow();
  return mainSaved && fileDialogSaved && dialogSaved ? 0 : 1;
}
