/*
 * Makes the main window through a replaceable factory, owns it and lends it out as a plain
 * pointer. CreateMainWindow has to succeed before the window is shown or titled.
 */
#include "ui/desktop_shell.h"

#include "text/cp1252.h"
#include "ui/message_boxes.h"
#include "ui/qt_text.h"
#include "ui/ui_texts.h"

namespace fenwara::ui {

CDesktopShell::CDesktopShell()
    : CDesktopShell(
          [](std::string_view windowName) { return std::make_unique<CMainWindow>(windowName); }) {}

CDesktopShell::CDesktopShell(WindowFactory makeWindow) : m_makeWindow(std::move(makeWindow)) {}

CDesktopShell::~CDesktopShell() = default;

IOperator* CDesktopShell::CreateMainWindow(std::string_view windowName) {
  // A second call destroys the earlier window, and pointers lent out before it dangle.
  m_window = m_makeWindow(windowName);
  if (!m_window) {
    // The box has no owner, as there is no window to give it.
    ShowModalMessage(nullptr, text::Cp1252FromUtf8(texts::kMainWindowNotCreated),
                     MessageIcon::Warning);
    return nullptr;
  }
  return m_window.get();
}

void CDesktopShell::ShowMainWindow() {
  m_window->ShowAndWaitForExpose();
}

void CDesktopShell::SetMainWindowTitle(std::string_view title) {
  m_window->setWindowTitle(QStringFromCp1252(title));
}

}  // namespace fenwara::ui
