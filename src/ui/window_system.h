#pragma once

// The conversion runs on the one user-interface thread, and its long steps run no event loop.
// So that the main window is redrawn when it is uncovered and the window manager does not take
// the program for hung, the long steps call this now and then.
namespace fenwara::ui {

// Handles the window system's paint and window-manager events (expose, ping, focus, moves).
// Clicks, keys and close requests stay queued: they reach the program only when the next
// dialog runs its own loop, where the main window is blocked, exactly as without this call.
void ServeWindowSystem();

}  // namespace fenwara::ui
