/*
 * Lets a test answer modal dialogs while the call that opened them is still blocking. A timer,
 * served by the dialog's own event loop, looks for the active modal window and hands it to the
 * next queued step, in the order of the Then calls. A time limit on the driver, and a separate
 * watchdog for the whole application, close dialogs that nobody answers, so a mistake ends in a
 * failure and not in a hang. The remaining helpers show windows, wait for painting, click children
 * and grab pixels.
 */
#include "modal_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>

namespace fenwara::ui::testing {

// The limit runs from construction and covers all steps together; it does not start again with
// each dialog.
CModalDriver::CModalDriver(std::chrono::milliseconds limit)
    : m_deadline(std::chrono::steady_clock::now() + limit) {
  m_poll.setInterval(10);
  QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
  m_poll.start();
}

CModalDriver::~CModalDriver() {
  m_poll.stop();
  // A step left over means that a dialog the test expected did not open, which would otherwise go
  // unnoticed.
  EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " expected dialog(s) never appeared";
}

CModalDriver& CModalDriver::Then(Step step) {
  m_steps.push_back(std::move(step));
  return *this;
}

void CModalDriver::Poll() {
  // Past the limit each tick closes what is open, as further dialogs may follow, but the failure
  // is reported once.
  if (std::chrono::steady_clock::now() > m_deadline) {
    if (!m_expired) {
      m_expired = true;
      ADD_FAILURE() << "a modal dialog was still open when the time limit ran out";
    }
    CloseEveryModal();
    return;
  }
  QWidget* modal = QApplication::activeModalWidget();
  // A dialog stays active while its step runs and until it closes, so comparing it with the last
  // one handled keeps the next step from going to the same dialog.
  if (modal == nullptr || modal == m_lastHandled || m_steps.empty()) {
    return;
  }
  // Waits for a later tick until the window is exposed, because steps click on it and read its
  // sizes.
  if (modal->windowHandle() == nullptr || !modal->windowHandle()->isExposed()) {
    return;
  }
  m_lastHandled = modal;
  Step step = std::move(m_steps.front());
  m_steps.pop_front();
  ++m_running;
  // Run outside this timer's slot: the step may open a nested modal loop that this timer must
  // keep serving.
  QTimer::singleShot(0, modal, [this, step = std::move(step), target = QPointer<QWidget>(modal)] {
    if (target) {
      step(*target);
    }
    --m_running;
  });
}

namespace {

// Works from the active modal window outwards, so nested dialogs close one after another. Dialogs
// are rejected, which gives their callers a cancelled result; other windows are just closed.
void CloseModals() {
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
    if (QApplication::activeModalWidget() == modal) {
      return;  // it refuses to close; leave it for the next round
    }
  }
}

}  // namespace

void CModalDriver::CloseEveryModal() {
  CloseModals();
}

// The timer belongs to the application object, which must exist before this call, and lasts as
// long as it does. The lambda shares ownership of the Watch, which therefore outlives this
// function.
void InstallModalWatchdog(std::chrono::milliseconds limit) {
  struct Watch {
    QPointer<QWidget> modal;
    std::chrono::steady_clock::time_point since;
  };
  auto watch = std::make_shared<Watch>();
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(timer, &QTimer::timeout, [watch, limit] {
    QWidget* modal = QApplication::activeModalWidget();
    const auto now = std::chrono::steady_clock::now();
    // Any change of the active modal window, also to none, starts the time again, so the limit
    // applies to one window and not to a series of them.
    if (modal != watch->modal) {
      watch->modal = modal;
      watch->since = now;
      return;
    }
    if (modal != nullptr && now - watch->since > limit) {
      ADD_FAILURE() << "modal window \"" << modal->windowTitle().toStdString()
                    << "\" left open; closed by the watchdog";
      CloseModals();
      // If the window refused to close, the next tick takes it for a new one and gives it the full
      // limit again.
      watch->modal = nullptr;
    }
  });
  timer->start(250);
}

// The step writes through seen when the box appears, so the object must outlive the call that
// opens the box.
CModalDriver::Step AnswerMessageBox(SeenMessageBox* seen, QMessageBox::StandardButton answer) {
  return [seen, answer](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    ASSERT_NE(box, nullptr) << "expected a message box, found " << modal.metaObject()->className();
    seen->seen = true;
    seen->caption = box->windowTitle();
    seen->text = box->text();
    seen->icon = box->icon();
    seen->owner = box->parentWidget();
    seen->buttonCount = static_cast<int>(box->buttons().size());
    QAbstractButton* button = box->button(answer);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  };
}

// Reads the screen itself instead of rendering the widget again, so it shows what has really been
// drawn. The common format lets images be compared exactly.
QImage ScreenPixels(QWidget& window) {
  return window.screen()
      ->grabWindow(window.winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

void WaitUntilPaintsSettle(QWidget& window) {
  class PaintCounter : public QObject {
   public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint || event->type() == QEvent::Expose ||
          event->type() == QEvent::UpdateRequest) {
        ++paints;
      }
      return false;
    }
  } counter;
  // Watches both the widget and its native window, since expose events go to the window and paints
  // to the widget.
  window.installEventFilter(&counter);
  if (QWindow* handle = window.windowHandle()) {
    handle->installEventFilter(&counter);
  }
  constexpr int kQuietRounds = 4;
  int quiet = 0;
  // Ends after four quiet rounds in a row, about 200 ms; any event sets the count back to 0. After
  // 100 rounds, about five seconds, it returns without a failure.
  for (int round = 0; round < 100 && quiet < kQuietRounds; ++round) {
    const int before = counter.paints;
    QTest::qWait(50);
    quiet = counter.paints == before ? quiet + 1 : 0;
  }
  if (QWindow* handle = window.windowHandle()) {
    handle->removeEventFilter(&counter);
  }
  window.removeEventFilter(&counter);
}

void ShowExposed(QWidget& window) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

// In a child 120 by 20 the click lands at (8, 10); in one only 10 wide, at x = 5, so it stays
// inside.
void ClickChild(QWidget& parent, const char* objectName) {
  auto* child = parent.findChild<QWidget*>(QString::fromLatin1(objectName));
  ASSERT_NE(child, nullptr) << objectName;
  // Near the left edge: a radio button reacts only on its indicator and label.
  QTest::mouseClick(child, Qt::LeftButton, {},
                    QPoint(qMin(8, child->width() / 2), child->height() / 2));
}

}  // namespace fenwara::ui::testing
