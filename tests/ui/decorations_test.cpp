// The frames a window manager draws around the main window, the parameters dialog and the
// message boxes offer only what works there: the close box. Read back from the window manager
// itself, as the actions it allows each window (_NET_WM_ALLOWED_ACTIONS), which are the buttons
// it draws. Runs under openbox with the other tests on Xvfb, and under metacity on its own
// (see CMakeLists.txt).
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <cstdlib>
#include <cstring>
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

class DecorationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || !view.ManagerRuns()) {
      GTEST_SKIP() << "needs an X server with a window manager";
    }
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

  CManagerView view;
};

TEST_F(DecorationsTest, MainWindowDialogAndMessageBoxesOfferOnlyTheCloseBox) {
  std::cout << "window manager: " << WindowManagerName().toStdString() << "\n";
  CMainWindow frame("Mivola");
  frame.ShowAndWaitForExpose();
  ExpectCloseBoxOnly(frame, "main window");

  CTimetable timetable;
  fenwara::testing::AddCategoryTrains(timetable, {"REG"});
  CParamsDialog dialog(&frame, timetable);
  testing::ShowExposed(dialog);
  ExpectCloseBoxOnly(dialog, "parameters dialog");
  dialog.reject();

  bool boxSeen = false;
  testing::CModalDriver driver;
  driver.Then([&](QWidget& box) {
    boxSeen = true;
    ExpectCloseBoxOnly(box, "message box");
    dynamic_cast<QMessageBox&>(box).accept();
  });
  ShowModalMessage(&frame, "Impossibile creare\n\n/tmp/RT_PROTO.TXT", MessageIcon::Warning,
                   kWritersCaption);
  EXPECT_TRUE(boxSeen);
  frame.CloseMainWindow();
}

}  // namespace
}  // namespace fenwara::ui
