// The main window during a real read, on a real X server: it is redrawn when uncovered and
// answers the window manager, while clicks and close requests wait for the next dialog.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <filesystem>
#include <thread>

#include "jetwrite/jet_write.h"
#include "jetwrite/tavir_generator.h"
#include "modal_driver.h"
#include "model/timetable.h"
#include "text/cp1252.h"
#include "ui/desktop_services.h"
#include "ui/main_window.h"
#include "x11_peer.h"

namespace fenwara::ui {
namespace {

using testing::CX11Peer;
using testing::kCoverColour;
using text::Cp1252FromUtf8;

// Counts the clicks, keys and close requests that reach the main window.
class CInputCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::KeyPress:
      case QEvent::Close:
        ++count;
        break;
      default:
        break;
    }
    return false;
  }
};

// Counts the pixels of the cover's colour in an image of the window.
int CoverPixels(const QImage& seen) {
  int count = 0;
  for (int y = 0; y < seen.height(); ++y) {
    for (int x = 0; x < seen.width(); ++x) {
      count += (seen.pixel(x, y) & 0xFFFFFF) == kCoverColour ? 1 : 0;
    }
  }
  return count;
}

// The main window of a read, visited twice during the transit stage: when the stage starts,
// before the engine loads the transits from the file, and at a tenth of its rows. Each visit
// covers and uncovers the window, asks it to close and pings it, as a window manager does, and
// then keeps the step busy for a moment; the window is looked at on the screen at the next
// progress step.
class CVisitedFrame : public CMainWindow {
 public:
  explicit CVisitedFrame(CX11Peer& peer) : CMainWindow("Mivola"), m_peer(peer) {}

  void ShowStage(std::string_view text) override {
    CMainWindow::ShowStage(text);
    m_inTransits = text == "Estrazione orari transito treni";
    if (m_inTransits) {
      Visit();
      m_loadVisitPending = true;
    }
  }

  void ShowPosition(int percent) override {
    if (m_inTransits && m_loadVisitPending && percent > 0) {
      // Looked at before this step serves the window: only the engine's waits for the
      // database reader have served it since the visit.
      m_loadVisitPending = false;
      seenAfterLoad = testing::ScreenPixels(*this);
      pingsAnsweredAfterLoad = m_peer.PingAnswers(Window(), 1);
    }
    CMainWindow::ShowPosition(percent);
    if (!m_inTransits) {
      return;
    }
    if (visitedAt < 0 && percent >= 10) {
      visitedAt = percent;
      Visit();
    } else if (visitedAt >= 0 && lookedAt < 0 && percent > visitedAt) {
      lookedAt = percent;
      seenAfterStep = testing::ScreenPixels(*this);
      pingsAnsweredAfterStep = m_peer.PingAnswers(Window(), 2);
    }
  }

  QImage seenAfterLoad;
  int pingsAnsweredAfterLoad = 0;
  int visitedAt = -1;
  int lookedAt = -1;
  QImage seenAfterStep;
  int pingsAnsweredAfterStep = 0;

 private:
  xcb_window_t Window() { return static_cast<xcb_window_t>(winId()); }

  void Visit() {
    m_peer.CoverAndUncover(frameGeometry());
    m_peer.SendClose(Window());
    m_peer.SendPing(Window());
    // The step is busy: the window system's events are queued by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }

  CX11Peer& m_peer;
  bool m_inTransits = false;
  bool m_loadVisitPending = false;
};

TEST(WindowSystemTest, WindowIsRedrawnAndAnswersDuringTheReadWhileInputWaits) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs an X server";
  }
  CX11Peer peer;
  ASSERT_TRUE(peer.Connected());
  QTemporaryDir work;
  ASSERT_TRUE(work.isValid());
  jetwrite::TavirOptions options;
  options.trains = 300;
  options.period_days = 30;
  jetwrite::DescriptionSink description;
  jetwrite::GenerateTavir(options, description);
  const std::filesystem::path database =
      std::filesystem::path(work.path().toStdString()) / "orario.mdb";
  jetwrite::WriteJetFile(description.Description(), database);

  CVisitedFrame frame(peer);
  frame.ShowAndWaitForExpose();
  testing::WaitUntilPaintsSettle(frame);
  CInputCounter inputs;
  frame.installEventFilter(&inputs);
  jet::EngineOptions engine;
  engine.readerPath = FENWARA_JET_READER_PATH;
  RunServices services = MakeDesktopRunServices(engine)(frame);
  CTimetable timetable;
  const SourceReadResult read = ReadSource(frame, *services.reading, database.string(), timetable);
  services.reading->ShutdownEngine();

  EXPECT_TRUE(read.opened);
  EXPECT_TRUE(read.complete);
  // Uncovered, the window shows its picture and the status strip again, nothing of the cover,
  // and it has answered the ping: both while the engine loaded the transits and at the first
  // progress step after the second visit.
  const int stripRow = frame.height() - 22 - 2;
  ASSERT_FALSE(frame.seenAfterLoad.isNull());
  EXPECT_EQ(CoverPixels(frame.seenAfterLoad), 0);
  EXPECT_EQ(frame.seenAfterLoad.pixelColor(frame.width() / 8, stripRow), QColor(0, 0, 192));
  EXPECT_EQ(frame.pingsAnsweredAfterLoad, 1);
  ASSERT_GE(frame.visitedAt, 10);
  ASSERT_GT(frame.lookedAt, frame.visitedAt);
  EXPECT_EQ(CoverPixels(frame.seenAfterStep), 0);
  EXPECT_EQ(frame.seenAfterStep.pixelColor(frame.width() / 8, stripRow), QColor(0, 0, 192));
  EXPECT_EQ(frame.pingsAnsweredAfterStep, 2);
  EXPECT_EQ(inputs.count, 0);

  // The close requests did not close the window: the run is still under way.
  QTest::qWait(100);
  EXPECT_TRUE(frame.isVisible());
  frame.removeEventFilter(&inputs);
  frame.CloseMainWindow();
}

// The window asks for no minimise box; a window manager that minimises it all the same (on a
// request such as a taskbar's) sees it come straight back, and one that honours the request
// (openbox, since the window names itself so) leaves it on the screen.
TEST(WindowSystemTest, MainWindowComesBackWhenTheWindowManagerMinimisesIt) {
  CX11Peer peer;
  if (QGuiApplication::platformName() != QStringLiteral("xcb") || !peer.WindowManagerRuns()) {
    GTEST_SKIP() << "needs an X server with a window manager";
  }
  CMainWindow frame("Mivola");
  frame.ShowAndWaitForExpose();
  bool minimised = false;
  QObject::connect(frame.windowHandle(), &QWindow::windowStateChanged,
                   [&](Qt::WindowState state) { minimised |= state == Qt::WindowMinimized; });
  peer.Minimise(static_cast<xcb_window_t>(frame.winId()));
  for (int wait = 0; wait < 100 && !(minimised && frame.windowHandle()->isExposed()); ++wait) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    QTest::qWait(10);
  }
  // Minimised or not by the window manager, it is on the screen.
  EXPECT_FALSE(frame.isMinimized()) << (minimised ? "minimised and not back" : "never minimised");
  EXPECT_TRUE(frame.windowHandle()->isExposed());
  frame.CloseMainWindow();
}

// Without a window manager's say, a minimise the toolkit is asked for is undone at once.
TEST(WindowSystemTest, MainWindowUndoesAMinimiseDuringTheRun) {
  CMainWindow frame("Mivola");
  frame.ShowAndWaitForExpose();
  bool minimised = false;
  QObject::connect(frame.windowHandle(), &QWindow::windowStateChanged,
                   [&](Qt::WindowState state) { minimised |= state == Qt::WindowMinimized; });
  frame.windowHandle()->setWindowStates(Qt::WindowMinimized);
  for (int wait = 0; wait < 100 && !minimised; ++wait) {
    QTest::qWait(10);
  }
  QTest::qWait(50);
  EXPECT_TRUE(minimised);
  EXPECT_FALSE(frame.isMinimized());
  frame.CloseMainWindow();
}

}  // namespace
}  // namespace fenwara::ui
