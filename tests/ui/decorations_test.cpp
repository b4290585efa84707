// The frames a window manager draws around the main window, the parameters dialog and the
// message boxes offer only what works there: the close box. Read back from the window manager
// itself, as the actions it allows each window (_NET_WM_ALLOWED_ACTIONS), which are the buttons
// it draws, and tried as an operator would: a real click (XTest, through xdotool) on every
// button along the title bar. Runs under openbox with the other tests on Xvfb, and under
// metacity on its own (see CMakeLists.txt).
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "modal_driver.h"
#include "model/timetable.h"
#include "support/category_trains.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/params_dialog.h"
#include "ui/window_decorations.h"
#include "x11_peer.h"

namespace fenwara::ui {
namespace {

using Actions = std::set<std::string>;

// A second client of the X server that reads what the window manager set on a window.
class CManagerView {
 public:
  CManagerView() : m_connection(xcb_connect(nullptr, nullptr)) {}
  ~CManagerView() { xcb_disconnect(m_connection); }
  CManagerView(const CManagerView&) = delete;
  CManagerView& operator=(const CManagerView&) = delete;

  bool ManagerRuns() {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    return !Values(root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).empty();
  }

  // The actions the manager allows the window, once it has said any (bounded wait).
  Actions AllowedActions(xcb_window_t window) {
    Actions names;
    const QDeadlineTimer deadline(5000);
    while (names.empty() && !deadline.hasExpired()) {
      QTest::qWait(20);
      for (const std::uint32_t atom : Values(window, "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM)) {
        names.insert(AtomName(atom));
      }
    }
    return names;
  }

  // Left, right, top, bottom.
  std::vector<std::uint32_t> FrameExtents(xcb_window_t window) {
    return Values(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
  }

  // The window's states as the manager keeps them (_NET_WM_STATE), by name.
  Actions States(xcb_window_t window) {
    Actions names;
    for (const std::uint32_t atom : Values(window, "_NET_WM_STATE", XCB_ATOM_ATOM)) {
      names.insert(AtomName(atom));
    }
    return names;
  }

  // The client window's area in root coordinates.
  QRect RootGeometry(xcb_window_t window) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, root, 0, 0), nullptr);
    xcb_get_geometry_reply_t* size =
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    QRect area;
    if (origin != nullptr && size != nullptr) {
      area = QRect(origin->dst_x, origin->dst_y, size->width, size->height);
    }
    std::free(origin);
    std::free(size);
    return area;
  }

 private:
  std::vector<std::uint32_t> Values(xcb_window_t window, const char* property, xcb_atom_t type) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, Atom(property), type, 0, 64),
        nullptr);
    std::vector<std::uint32_t> values;
    if (reply != nullptr && reply->format == 32) {
      const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
      values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
  }

  xcb_atom_t Atom(const char* name) { return testing::InternAtom(m_connection, name); }

  std::string AtomName(xcb_atom_t atom) {
    xcb_get_atom_name_reply_t* reply =
        xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr);
    std::string name;
    if (reply != nullptr) {
      name.assign(xcb_get_atom_name_name(reply),
                  static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)));
    }
    std::free(reply);
    return name;
  }

  xcb_connection_t* m_connection;
};

// Counts the close requests that reach one window and keeps them from closing it, so that a
// sweep of clicks goes on past the close box; keeps Escape (sent to end any window menu a click
// opened) from every window; and notes any change of the window's state or size.
class CWindowWatch : public QObject {
 public:
  explicit CWindowWatch(QWidget& window) : m_window(window), m_size(window.size()) {
    qApp->installEventFilter(this);
  }
  ~CWindowWatch() override { qApp->removeEventFilter(this); }
  CWindowWatch(const CWindowWatch&) = delete;
  CWindowWatch& operator=(const CWindowWatch&) = delete;

  int CloseRequests() const { return m_closeRequests; }
  // Every minimise, maximise, full screen or resize the window went through.
  const std::vector<std::string>& Changes() const { return m_changes; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      return true;
    }
    if (watched != &m_window) {
      return false;
    }
    switch (event->type()) {
      case QEvent::Close:
        ++m_closeRequests;
        event->ignore();
        return true;
      case QEvent::WindowStateChange:
        if (m_window.windowState() != Qt::WindowNoState &&
            m_window.windowState() != Qt::WindowActive) {
          m_changes.push_back("state " + std::to_string(m_window.windowState().toInt()));
        }
        break;
      case QEvent::Resize:
        if (m_window.size() != m_size) {
          m_changes.push_back("size " + std::to_string(m_window.width()) + "x" +
                              std::to_string(m_window.height()));
        }
        break;
      case QEvent::Hide:
        m_changes.push_back("hidden");
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QWidget& m_window;
  QSize m_size;
  int m_closeRequests = 0;
  std::vector<std::string> m_changes;
};

// The points of a click sweep along the title bar above the client area: its two ends, where
// both window managers draw their buttons (openbox's title layout and metacity's button layout
// put the title between them), every few pixels, so that each button of a common theme gets
// clicked at least twice. The points take turns between the two ends, so two clicks in a row
// never land on the same part of the frame and never make a double click.
std::vector<QPoint> TitleBarPoints(const QRect& client, const std::vector<std::uint32_t>& extents) {
  constexpr int kStep = 6;
  constexpr int kEndWidth = 96;
  const int left = client.left() - static_cast<int>(extents[0]);
  const int right = client.right() + static_cast<int>(extents[1]);
  const int y = client.top() - static_cast<int>(extents[2]) / 2;
  const int middle = (left + right) / 2;
  std::vector<int> fromLeft;
  for (int x = left + 2; x < std::min(middle, left + kEndWidth); x += kStep) {
    fromLeft.push_back(x);
  }
  std::vector<int> fromRight;
  for (int x = right - 2; x >= std::max(middle, right - kEndWidth); x -= kStep) {
    fromRight.push_back(x);
  }
  std::vector<QPoint> points;
  for (std::size_t i = 0; i < std::max(fromLeft.size(), fromRight.size()); ++i) {
    if (i < fromLeft.size()) {
      points.emplace_back(fromLeft[i], y);
    }
    if (i < fromRight.size()) {
      points.emplace_back(fromRight[i], y);
    }
  }
  return points;
}

class DecorationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || !view.ManagerRuns()) {
      GTEST_SKIP() << "needs an X server with a window manager";
    }
  }

  static bool HaveXdotool() {
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
  }

  // A real click (XTest) at a point of the screen, served long enough for the manager to act
  // on it, then Escape for a window menu it may have opened.
  static void ClickAt(const QPoint& point) {
    QProcess::execute(
        QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()),
         QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
    QTest::qWait(150);
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    QTest::qWait(50);
  }

  // Where the window stays: the main window is moved to its corner once its frame is known, and
  // the manager carries the move out a moment later, later still on a busy machine (bounded).
  QRect SettledGeometry(xcb_window_t window) {
    QRect seen = view.RootGeometry(window);
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
      QTest::qWait(250);
      const QRect now = view.RootGeometry(window);
      if (now == seen) {
        break;
      }
      seen = now;
    }
    return seen;
  }

  // Clicks every button along the window's title bar: the close box asks to close the window
  // (and is found: the sweep ends with at least one request), and nothing else there minimises,
  // maximises, resizes, shades or hides it.
  void ExpectOnlyTheCloseBoxActs(QWidget& window, const char* what) {
    const auto id = static_cast<xcb_window_t>(window.winId());
    const QRect client = SettledGeometry(id);
    ASSERT_FALSE(client.isEmpty()) << what;
    const std::vector<std::uint32_t> extents = view.FrameExtents(id);
    ASSERT_EQ(extents.size(), 4U) << what;
    CWindowWatch watch(window);
    int clicks = 0;
    for (const QPoint& planned : TitleBarPoints(client, extents)) {
      // Should the window still move, the click follows it.
      const QPoint point = planned + (view.RootGeometry(id).topLeft() - client.topLeft());
      ClickAt(point);
      ++clicks;
      const Actions states = view.States(id);
      for (const char* state :
           {"_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT",
            "_NET_WM_STATE_SHADED", "_NET_WM_STATE_FULLSCREEN"}) {
        EXPECT_EQ(states.count(state), 0U)
            << what << ": " << state << " after a click at " << point.x() << "," << point.y();
      }
    }
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    std::cout << what << ": " << clicks << " clicks along the title bar, " << watch.CloseRequests()
              << " close requests\n";
    EXPECT_GE(watch.CloseRequests(), 1) << what << ": no click closed the window";
    EXPECT_TRUE(window.isVisible()) << what;
    std::string changes;
    for (const std::string& change : watch.Changes()) {
      changes += change + " ";
    }
    EXPECT_TRUE(watch.Changes().empty()) << what << ": " << changes;
  }

  // Framed with a title bar, and the close box the only button that acts on the window.
  void ExpectCloseBoxOnly(QWidget& window, const char* what) {
    const Actions actions = view.AllowedActions(static_cast<xcb_window_t>(window.winId()));
    std::string all;
    for (const std::string& action : actions) {
      all += action + " ";
    }
    EXPECT_TRUE(actions.count("_NET_WM_ACTION_CLOSE") == 1) << what << ": " << all;
    for (const char* absent : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                               "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"}) {
      EXPECT_EQ(actions.count(absent), 0U) << what << ": " << absent << " in " << all;
    }
    const std::vector<std::uint32_t> extents =
        view.FrameExtents(static_cast<xcb_window_t>(window.winId()));
    ASSERT_EQ(extents.size(), 4U) << what;
    EXPECT_GT(extents[2], extents[0]) << what << ": no title bar above the window";
  }

  // Shows the program's three kinds of framed window in turn, the main window, the parameters
  // dialog over it and a message box, and hands each to `expect` while it is on screen.
  static void ForEachFramedWindow(const std::function<void(QWidget&, const char*)>& expect) {
    CMainWindow frame("Mivola");
    frame.ShowAndWaitForExpose();
    expect(frame, "main window");

    CTimetable timetable;
    fenwara::testing::AddCategoryTrains(timetable, {"REG"});
    {
      CParamsDialog dialog(&frame, timetable);
      testing::ShowExposed(dialog);
      expect(dialog, "parameters dialog");
      dialog.reject();
    }

    bool boxSeen = false;
    testing::CModalDriver driver(std::chrono::seconds(120));
    driver.Then([&](QWidget& box) {
      boxSeen = true;
      expect(box, "message box");
      dynamic_cast<QMessageBox&>(box).accept();
    });
    ShowModalMessage(&frame, "Impossibile creare\n\n/tmp/RT_PROTO.TXT", MessageIcon::Warning,
                     kWritersCaption);
    EXPECT_TRUE(boxSeen);
    frame.CloseMainWindow();
  }

  CManagerView view;
};

TEST_F(DecorationsTest, MainWindowDialogAndMessageBoxesOfferOnlyTheCloseBox) {
  std::cout << "window manager: " << WindowManagerName().toStdString() << "\n";
  ForEachFramedWindow(
      [this](QWidget& window, const char* what) { ExpectCloseBoxOnly(window, what); });
}

TEST_F(DecorationsTest, ClicksAlongEachTitleBarOnlyEverClose) {
  if (!HaveXdotool()) {
    GTEST_SKIP() << "needs xdotool";
  }
  ForEachFramedWindow(
      [this](QWidget& window, const char* what) { ExpectOnlyTheCloseBoxActs(window, what); });
}

}  // namespace
}  // namespace fenwara::ui
