#pragma once

#include <string>

namespace fenwara::ui {

// Whether the window system the toolkit would use is plainly out of reach: an X11 or Wayland
// platform (the default one included) without the variable that names its server. Any other
// platform (offscreen, a framebuffer, VNC) is left to the toolkit. Null stands for unset.
bool DisplayMissing(const char* platform, const char* display, const char* waylandDisplay);

// What the program says on standard error when it has no screen to show its windows on.
std::string NoDisplayMessage();

}  // namespace fenwara::ui
