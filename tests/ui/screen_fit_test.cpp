// The main window and the parameters dialog on the screen they get: at the design's size as
// designed, on a smaller screen (or at a large scale factor) within its available area with
// every button reachable. These tests also run at scale factors 1.5 and 2, and under a window
// manager on a 1280 x 800 screen at scale 2 (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "modal_driver.h"
#include "model/timetable.h"
#include "support/category_trains.h"
#include "ui/dialog_units.h"
#include "ui/file_dialogs.h"
#include "ui/frame_layout.h"
#include "ui/main_window.h"
#include "ui/params_dialog.h"

namespace fenwara::ui {
namespace {

QRect Available(const QWidget& widget) {
  return widget.screen()->availableGeometry();
}

TEST(ScreenFitTest, MainWindowFitsTheAvailableAreaWithThePictureUnscaledAndCentred) {
  CMainWindow frame("Mivola");
  frame.ShowAndWaitForExpose();
  testing::WaitUntilPaintsSettle(frame);
  const QRect area = Available(frame);
  const QSize outer = kMainWindowOuterSize.boundedTo(area.size());
  EXPECT_EQ(frame.frameGeometry().size(), outer);
  EXPECT_TRUE(area.contains(frame.frameGeometry())) << area.width() << "x" << area.height();
  if (area.contains(QRect(QPoint(0, 0), kMainWindowOuterSize))) {
    EXPECT_EQ(frame.frameGeometry(), QRect(QPoint(0, 0), kMainWindowOuterSize));
  }

  // The bar along the bottom of what is on screen.
  frame.CreateProgressBar();
  ASSERT_NE(frame.ProgressBar(), nullptr);
  EXPECT_EQ(frame.ProgressBar()->geometry(),
            QRect(0, frame.height() - kProgressBarHeight, frame.width(), kProgressBarHeight));
  frame.DestroyProgressBar();

  // The picture at its own size, centred on the client area and cropped by it.
  const QImage picture =
      QImage(QStringLiteral(":/fenwara/background.bmp")).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(picture.isNull());
  const QImage drawn = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qreal ratio = drawn.devicePixelRatio();
  const QPoint origin = PictureOrigin(frame.rect(), picture.size());
  int compared = 0;
  for (const QPoint at : {QPoint(frame.width() / 2, frame.height() / 2),
                          QPoint(frame.width() / 5, frame.height() / 4),
                          QPoint(frame.width() * 4 / 5, frame.height() * 2 / 3), QPoint(1, 1),
                          QPoint(frame.width() - 2, frame.height() - 40)}) {
    const QPoint inPicture = at - origin;
    if (!picture.rect().contains(inPicture)) {
      continue;
    }
    ++compared;
    EXPECT_EQ(drawn.pixel(static_cast<int>(at.x() * ratio), static_cast<int>(at.y() * ratio)),
              picture.pixel(inPicture))
        << at.x() << "," << at.y();
  }
  EXPECT_GE(compared, 3);
  frame.CloseMainWindow();
}

TEST(ScreenFitTest, ParametersDialogFitsAndEveryButtonCanBeReached) {
  CMainWindow owner("Mivola");
  owner.ShowAndWaitForExpose();
  CTimetable timetable;
  fenwara::testing::AddCategoryTrains(timetable, {"REG", "IC"});
  CParamsDialog dialog(&owner, timetable);
  testing::ShowExposed(dialog);
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  testing::WaitUntilPaintsSettle(dialog);

  const QRect area = Available(dialog);
  EXPECT_TRUE(area.contains(dialog.frameGeometry()))
      << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height() << " in "
      << area.width() << "x" << area.height();
  const CDialogUnits units(dialog.font());
  const QSize design(units.ToPixelsX(325), units.ToPixelsY(250));
  auto* scroller = dialog.findChild<QScrollArea*>(QStringLiteral("page_scroller"));
  ASSERT_NE(scroller, nullptr);
  const QSize frame = dialog.frameGeometry().size() - dialog.size();
  if (area.width() >= design.width() + frame.width() &&
      area.height() >= design.height() + frame.height()) {
    EXPECT_EQ(dialog.size(), design);
    EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());
  }

  // Each button, reached with the keyboard, shows whole in the dialog.
  for (const char* id : {"1201", "1202", "1205", "1206", "1", "2"}) {
    auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(id));
    ASSERT_NE(button, nullptr) << id;
    button->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(button->hasFocus()) << id;
    const QRect shown(button->mapTo(&dialog, QPoint(0, 0)), button->size());
    EXPECT_TRUE(dialog.rect().contains(shown)) << id;
  }
  // Reached, "Annulla" answers a click where it shows.
  auto* cancel = dialog.findChild<QAbstractButton*>(QStringLiteral("2"));
  cancel->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
  owner.CloseMainWindow();
}

// The file dialogs over the main window: within the available area, with their buttons on it.
TEST(ScreenFitTest, FileDialogFitsTheAvailableArea) {
  CMainWindow owner("Mivola");
  owner.ShowAndWaitForExpose();
  QRect frame;
  QRect area;
  QRect acceptButton;
  testing::CModalDriver driver;
  driver.Then([&](QWidget& dialog) {
    testing::WaitUntilPaintsSettle(dialog);
    frame = dialog.frameGeometry();
    area = Available(dialog);
    if (const QAbstractButton* accept = AcceptButton(dynamic_cast<QFileDialog&>(dialog))) {
      acceptButton = QRect(accept->mapToGlobal(QPoint(0, 0)), accept->size());
    }
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  FileDialogRequest request;
  request.title = "Selezione del Database TAVIR di origine";
  EXPECT_EQ(owner.AskOpenFile(request), std::nullopt);
  EXPECT_TRUE(area.contains(frame))
      << frame.width() << "x" << frame.height() << "+" << frame.x() << "+" << frame.y() << " in "
      << area.width() << "x" << area.height();
  EXPECT_TRUE(area.contains(acceptButton));
  owner.CloseMainWindow();
}

}  // namespace
}  // namespace fenwara::ui
