/*
 * Asks the X server which window manager is running and, for Openbox alone, changes the window's
 * type. The name takes two lookups: the root window's property gives a check window, and that
 * window's property gives the name. A lookup that fails yields an empty name, as does a build
 * without XCB, and an empty name leaves the window untouched.
 */
#include "ui/window_decorations.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef FENWARA_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace fenwara::ui {
namespace {

#ifdef FENWARA_HAVE_XCB
// xcb hands out replies allocated with malloc, so they go back through free, not delete.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  // The 1 asks for an existing atom only: a name nobody has registered gives XCB_ATOM_NONE instead
  // of being created.
  const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

ReplyPtr<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t property, xcb_atom_t type) {
  // The length counts 32-bit units, so at most 1024 bytes are fetched.
  return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, 256), nullptr));
}
#endif

}  // namespace

QString WindowManagerName() {
#ifdef FENWARA_HAVE_XCB
  const auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) {
    return {};
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const auto check =
      Property(connection, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  // A window id takes four bytes; a shorter value must not be read as one.
  if (check == nullptr || xcb_get_property_value_length(check.get()) < 4) {
    return {};
  }
  const xcb_window_t manager =
      *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
  const auto name = Property(connection, manager, Atom(connection, "_NET_WM_NAME"),
                             Atom(connection, "UTF8_STRING"));
  if (name == nullptr) {
    return {};
  }
  // The property has no terminating zero, so its length is passed along.
  return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                           xcb_get_property_value_length(name.get()));
#else
  return {};
#endif
}

void AskForCloseBoxOnly(QWidget& window) {
  if (WindowManagerName().compare(QStringLiteral("Openbox"), Qt::CaseInsensitive) != 0) {
    return;
  }
  // The type must be on the native window before it is mapped: openbox reads it once.
  window.winId();
  window.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
}

}  // namespace fenwara::ui
