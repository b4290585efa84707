// Takes the screenshots of the documentation: the main window while the reading runs, and the
// parameters dialog over it. Usage: fenwara_ui_screenshots <folder>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "model/timetable.h"
#include "text/cp1252.h"
#include "ui/export_frame.h"
#include "ui/italian_translations.h"
#include "ui/params_dialog.h"

namespace {

using fenwara::text::Cp1252FromUtf8;

QPixmap GrabScreenRegion(const QRect& region) {
  return QGuiApplication::primaryScreen()->grabWindow(0, region.x(), region.y(), region.width(),
                                                      region.height());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fenwara_ui_screenshots <folder>\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  int qtArgumentCount = 1;
  char programName[] = "fenwara";
  char* qtArguments[] = {programName, nullptr};
  QApplication application(qtArgumentCount, qtArguments);
  fenwara::ui::InstallItalianTranslations(application);

  fenwara::ui::CExportFrame frame("Mivola");
  frame.ShowAndWaitForExpose();
  frame.setWindowTitle(QStringLiteral("Fenwara - \"Estrazione Comunicazione Quorvex da Tavir\""));
  const fenwara::ProgressBarId bar = frame.CreateProgressBar();
  frame.ShowStatusText(Cp1252FromUtf8("Estrazione intestazione treni"));
  frame.SetProgress(bar, 42);
  const bool mainSaved = GrabScreenRegion(frame.frameGeometry())
                             .save(folder.filePath(QStringLiteral("main-window.png")));
  frame.DestroyProgressBar(bar);
  frame.RepaintNow();

  fenwara::CTimetable timetable;
  timetable.m_categories = {"REG", "RV", "IC", "ICN", "EC", "MRI", Cp1252FromUtf8("Città")};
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
  return mainSaved && dialogSaved ? 0 : 1;
}
