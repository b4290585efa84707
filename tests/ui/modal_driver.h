#pragma once

#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>

class QWidget;

namespace fenwara::ui::testing {

// Answers the modal dialogs a test opens, one step per dialog, in the order they appear: each
// step runs once the next modal widget (a new one, or the one below a box just closed) is on
// screen. A watchdog closes whatever is still modal after the time limit and fails the test,
// so no test can hang.
class CModalDriver {
 public:
  using Step = std::function<void(QWidget& modal)>;

  explicit CModalDriver(std::chrono::milliseconds limit = std::chrono::seconds(30));
  ~CModalDriver();
  CModalDriver(const CModalDriver&) = delete;
  CModalDriver& operator=(const CModalDriver&) = delete;

  CModalDriver& Then(Step step);
  bool AllStepsRun() const { return m_steps.empty() && m_running == 0; }

 private:
  void Poll();
  void CloseEveryModal();

  QTimer m_poll;
  std::deque<Step> m_steps;
  QPointer<QWidget> m_lastHandled;
  std::chrono::steady_clock::time_point m_deadline;
  int m_running = 0;
  bool m_expired = false;
};

// For the whole test program: a modal widget that stays open longer than the limit, whether or
// not a driver expected it, fails the running test and is closed.
void InstallModalWatchdog(std::chrono::milliseconds limit);

// What a message box showed when it was answered.
struct SeenMessageBox {
  bool seen = false;
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QWidget* owner = nullptr;
  int buttonCount = 0;
};

// A step that records the box and clicks its button of the given role.
CModalDriver::Step AnswerMessageBox(SeenMessageBox* seen,
                                    QMessageBox::StandardButton answer = QMessageBox::Ok);

// The window's pixels as the screen shows them (not a fresh rendering of the widget).
QImage ScreenPixels(QWidget& window);

// Serves events until the window has had no paint for a while (bounded). Under a window manager
// the framing and the move to the corner bring paints of their own after the first expose; a
// test that grabs what a paint left on screen waits for them first.
void WaitUntilPaintsSettle(QWidget& window);

// Shows a top-level widget and waits until it is on screen.
void ShowExposed(QWidget& window);

// Clicks a child found by object name.
void ClickChild(QWidget& parent, const char* objectName);

}  // namespace fenwara::ui::testing
