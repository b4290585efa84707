// The main window during a real read, on a real X server: it is redrawn when uncovered and
// answers the window manager, while clicks and close requests wait for the next dialog.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "jetwrite/jet_write.h"
#include "jetwrite/tavir_generator.h"
#include "modal_driver.h"
#include "model/timetable.h"
#include "text/cp1252.h"
#include "ui/desktop_services.h"
#include "ui/export_frame.h"

namespace fenwara::ui {
namespace {

using text::Cp1252FromUtf8;

constexpr std::uint32_t kCoverColour = 0x00FF00;  // pure green, in no picture of the program

// A second client of the X server, playing the other windows and the window manager.
class CX11Peer {
 public:
  CX11Peer() : m_connection(xcb_connect(nullptr, nullptr)) {
    m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    // The answers to pings go to the root window.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_screen->root, XCB_CW_EVENT_MASK, &mask);
    Sync();
  }
  ~CX11Peer() { xcb_disconnect(m_connection); }
  CX11Peer(const CX11Peer&) = delete;
  CX11Peer& operator=(const CX11Peer&) = delete;

  bool Connected() const { return xcb_connection_has_error(m_connection) == 0; }

  // Maps a green window over the area and takes it away again: the area must be painted anew.
  void CoverAndUncover(const QRect& area) {
    const xcb_window_t cover = xcb_generate_id(m_connection);
    const std::uint32_t values[] = {kCoverColour, 1};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, cover, m_screen->root,
                      static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(area.y()),
                      static_cast<std::uint16_t>(area.width()),
                      static_cast<std::uint16_t>(area.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      m_screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(m_connection, cover);
    Sync();
    xcb_destroy_window(m_connection, cover);
    Sync();
  }

  void SendClose(xcb_window_t window) { SendProtocol(window, Atom("WM_DELETE_WINDOW")); }

  // Asks the window manager to minimise the window, as its minimise box does.
  void Minimise(xcb_window_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("WM_CHANGE_STATE");
    message.data.data32[0] = 3;  // IconicState
    Send(m_screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
         message);
  }

  bool WindowManagerRuns() {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, m_screen->root, Atom("_NET_SUPPORTING_WM_CHECK"),
                         XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    const bool runs = reply != nullptr && xcb_get_property_value_length(reply) > 0;
    std::free(reply);
    return runs;
  }
  void SendPing(xcb_window_t window) { SendProtocol(window, Atom("_NET_WM_PING")); }

  // How many answers to pings the window has sent back to the root window so far, waiting a
  // little for the X server to pass on an answer already sent when fewer than expected came.
  int PingAnswers(xcb_window_t window, int expected) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      Sync();
      while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
          const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
          if (message->type == Atom("WM_PROTOCOLS") &&
              message->data.data32[0] == Atom("_NET_WM_PING") &&
              message->data.data32[2] == window) {
            ++m_pingAnswers;
          }
        }
        std::free(event);
      }
      if (m_pingAnswers >= expected) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_pingAnswers;
  }

 private:
  xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_connection,
        xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
  }

  void SendProtocol(xcb_window_t window, xcb_atom_t protocol) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("WM_PROTOCOLS");
    message.data.data32[0] = protocol;
    message.data.data32[1] = XCB_CURRENT_TIME;
    message.data.data32[2] = window;
    Send(window, XCB_EVENT_MASK_NO_EVENT, message);
  }

  template <typename Event>
  void Send(xcb_window_t window, std::uint32_t mask, const Event& event) {
    char bytes[32] = {};
    static_assert(sizeof(Event) <= sizeof bytes);
    std::memcpy(bytes, &event, sizeof event);
    xcb_send_event(m_connection, 0, window, mask, bytes);
    Sync();
  }

  void Sync() {
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
  }

  xcb_connection_t* m_connection;
  xcb_screen_t* m_screen = nullptr;
  int m_pingAnswers = 0;
};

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
class CVisitedFrame : public CExportFrame {
 public:
  explicit CVisitedFrame(CX11Peer& peer) : CExportFrame("Mivola"), m_peer(peer) {}

  void ShowStatusText(std::string_view text) override {
    CExportFrame::ShowStatusText(text);
    m_inTransits = text == "Estrazione orari transito treni";
    if (m_inTransits) {
      Visit();
      m_loadVisitPending = true;
    }
  }

  void SetProgress(ProgressBarId bar, int percent) override {
    if (m_inTransits && m_loadVisitPending && percent > 0) {
      // Looked at before this step serves the window: only the engine's waits for the
      // database reader have served it since the visit.
      m_loadVisitPending = false;
      seenAfterLoad = testing::ScreenPixels(*this);
      pingsAnsweredAfterLoad = m_peer.PingAnswers(Window(), 1);
    }
    CExportFrame::SetProgress(bar, percent);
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
  const SourceReadResult read =
      services.reading->ReadSourceDatabase(database.string(), timetable, {});
  services.reading->ShutdownEngine();

  EXPECT_EQ(read.result, 1);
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
  CExportFrame frame("Mivola");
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
  CExportFrame frame("Mivola");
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
