// The desktop program started where there is no screen: a table of environments for the check,
// and the real program, which must say so in Italian and exit 1 instead of the toolkit's abort.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ui/display_check.h"

namespace fenwara::ui {
namespace {

TEST(StartWithoutDisplay, AnX11OrWaylandPlatformNeedsItsServersVariable) {
  struct Case {
    const char* platform;
    const char* display;
    const char* waylandDisplay;
    bool missing;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, true},
      {"", "", "", true},
      {nullptr, ":0", nullptr, false},
      {nullptr, nullptr, "wayland-0", false},
      {"xcb", ":0", nullptr, false},
      {"xcb", nullptr, "wayland-0", true},
      {"xcb:nograb", nullptr, nullptr, true},
      {"wayland", ":0", nullptr, true},
      {"wayland-egl", nullptr, "wayland-0", false},
      {"wayland;xcb", ":0", nullptr, false},
      {"wayland;xcb", nullptr, nullptr, true},
      {"offscreen", nullptr, nullptr, false},
      {"vnc:size=800x600", nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayMissing(c.platform, c.display, c.waylandDisplay), c.missing)
        << (c.platform ? c.platform : "(unset)") << " DISPLAY=" << (c.display ? c.display : "")
        << " WAYLAND_DISPLAY=" << (c.waylandDisplay ? c.waylandDisplay : "");
  }
}

TEST(StartWithoutDisplay, TheProgramSaysSoInItalianAndExitsWithOne) {
  const std::filesystem::path err = std::filesystem::temp_directory_path() /
                                    ("fenwara-start-" + std::to_string(getpid()) + ".log");
  struct Case {
    const char* environment;
  };
  const Case cases[] = {
      // Nothing names a screen.
      {"env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"},
      {"env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb"},
      // A screen is named but no X server answers there: the toolkit's own failure.
      {"env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:9871"},
  };
  for (const Case& c : cases) {
    const std::string command = std::string(c.environment) + " '" + FENWARA_DESKTOP_PATH +
                                "' </dev/null >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << c.environment << ": signal";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << c.environment;
    std::ifstream log(err);
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_EQ(text, NoDisplayMessage()) << c.environment;
    EXPECT_EQ(text.rfind("fenwara: errore: nessuno schermo utilizzabile, il programma grafico non "
                         "può partire\n",
                         0),
              0u)
        << c.environment;
  }
  std::filesystem::remove(err);
}

}  // namespace
}  // namespace fenwara::ui
