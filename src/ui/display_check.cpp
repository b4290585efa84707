#include "ui/display_check.h"

#include <string_view>

#include "ui/ui_texts.h"

namespace fenwara::ui {
namespace {

bool Set(const char* variable) {
  return variable != nullptr && *variable != '\0';
}

}  // namespace

bool DisplayMissing(const char* platform, const char* display, const char* waylandDisplay) {
  if (!Set(platform)) {
    return !Set(display) && !Set(waylandDisplay);
  }
  // A list of platforms tried in turn ("wayland;xcb"), each possibly with its own arguments
  // after ':'; one of them that is reachable, or that needs no server, is enough.
  std::string_view rest = platform;
  while (true) {
    const std::size_t separator = rest.find(';');
    std::string_view entry = rest.substr(0, separator);
    entry = entry.substr(0, entry.find(':'));
    if (entry == "xcb") {
      if (Set(display)) {
        return false;
      }
    } else if (entry.starts_with("wayland")) {
      if (Set(waylandDisplay)) {
        return false;
      }
    } else if (!entry.empty()) {
      return false;
    }
    if (separator == std::string_view::npos) {
      return true;
    }
    rest = rest.substr(separator + 1);
  }
}

std::string NoDisplayMessage() {
  return texts::kNoDisplay;
}

}  // namespace fenwara::ui
