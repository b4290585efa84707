#pragma once

#include <xcb/xcb.h>

#include <QRect>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace fenwara::ui::testing {

inline constexpr std::uint32_t kCoverColour = 0x00FF00;  // pure green, in no picture of the program

// The atom of the name on the connection, made if the server has none yet; XCB_ATOM_NONE when
// the server does not answer.
inline xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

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
  // The stamp comes back in the answer, so a prober can tell its pings apart.
  void SendPing(xcb_window_t window, std::uint32_t stamp = XCB_CURRENT_TIME) {
    SendProtocol(window, Atom("_NET_WM_PING"), stamp);
  }

  // How many answers to pings the window has sent back to the root window so far, waiting a
  // little for the X server to pass on an answer already sent when fewer than expected came.
  int PingAnswers(xcb_window_t window, int expected) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      Sync();
      m_pingAnswers += static_cast<int>(TakePingAnswers(window).size());
      if (m_pingAnswers >= expected) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_pingAnswers;
  }

  // The stamps of the answers to pings the X server has passed on so far, without waiting.
  std::vector<std::uint32_t> TakePingAnswers(xcb_window_t window) {
    std::vector<std::uint32_t> stamps;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
      if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (message->type == Atom("WM_PROTOCOLS") &&
            message->data.data32[0] == Atom("_NET_WM_PING") && message->data.data32[2] == window) {
          stamps.push_back(message->data.data32[1]);
        }
      }
      std::free(event);
    }
    return stamps;
  }

 private:
  xcb_atom_t Atom(const char* name) { return InternAtom(m_connection, name); }

  void SendProtocol(xcb_window_t window, xcb_atom_t protocol,
                    std::uint32_t stamp = XCB_CURRENT_TIME) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("WM_PROTOCOLS");
    message.data.data32[0] = protocol;
    message.data.data32[1] = stamp;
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

}  // namespace fenwara::ui::testing
