#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "app/export_app.h"
#include "ui/main_window.h"

namespace fenwara::ui {

// The start-up services of the desktop program: the main window, shown and titled.
class CDesktopShell : public IApplicationShell {
 public:
  // Makes the main window; returning nothing means the window could not be created.
  using WindowFactory = std::function<std::unique_ptr<CMainWindow>(std::string_view windowName)>;

  CDesktopShell();
  explicit CDesktopShell(WindowFactory makeWindow);
  ~CDesktopShell() override;

  IOperator* CreateMainWindow(std::string_view windowName) override;
  void ShowMainWindow() override;
  void SetMainWindowTitle(std::string_view title) override;

  CMainWindow* MainWindow() const { return m_window.get(); }

 private:
  WindowFactory m_makeWindow;
  std::unique_ptr<CMainWindow> m_window;
};

}  // namespace fenwara::ui
