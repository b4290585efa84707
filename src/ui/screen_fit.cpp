/*
 * Works out how much of the screen a window may use and keeps the window, frame included, within
 * it. The free functions are plain geometry that treats an empty area as no limit; the event
 * filter applies them again whenever a visible window moves or is resized.
 */
#include "ui/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace fenwara::ui {

QRect AvailableArea(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  if (screen == nullptr) {
    screen = QGuiApplication::primaryScreen();
  }
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

QSize FrameAround(const QWidget& window) {
  // Zero until the window is framed. QSize::isEmpty is true when either side is zero, so both must
  // be positive for the own frame to count.
  const QSize own = window.frameGeometry().size() - window.geometry().size();
  if (!own.isEmpty() || window.parentWidget() == nullptr) {
    return own.expandedTo(QSize(0, 0));
  }
  const QWidget& owner = *window.parentWidget()->window();
  return (owner.frameGeometry().size() - owner.geometry().size()).expandedTo(QSize(0, 0));
}

QSize FittedSize(const QSize& full, const QRect& area) {
  return area.isEmpty() ? full : full.boundedTo(area.size());
}

QPoint KeptInside(const QPoint& wanted, const QSize& size, const QRect& area) {
  if (area.isEmpty()) {
    return wanted;
  }
  // Past the right or bottom edge first, so that a rectangle larger than the area keeps its
  // top-left corner on screen.
  const int x = std::max(area.left(), std::min(wanted.x(), area.right() + 1 - size.width()));
  // QRect::bottom() is the last row inside, hence the + 1: with rows 0 to 1079 and a height of
  // 400, a wanted 900 becomes 680.
  const int y = std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - size.height()));
  return {x, y};
}

namespace {

class CFramedOnScreen : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWidget*>(watched);
    if (window != nullptr && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        window->isVisible()) {
      Fit(*window);
    }
    // False lets the window handle the event itself too.
    return false;
  }

 private:
  static void Fit(QWidget& window) {
    const QRect area = AvailableArea(window);
    const QRect outer = window.frameGeometry();
    // Equal sizes mean there is no frame yet. The resize and move below can re-enter through the
    // filter; the contains test ends that.
    if (area.isEmpty() || outer.size() == window.size() || area.contains(outer)) {
      return;
    }
    const QSize overflow = (outer.size() - area.size()).expandedTo(QSize(0, 0));
    if (overflow.width() > 0 || overflow.height() > 0) {
      window.resize((window.size() - overflow).expandedTo(QSize(1, 1)));
    }
    const QSize frame = outer.size() - window.geometry().size();
    const QPoint corner = KeptInside(outer.topLeft(), window.size() + frame, area);
    if (corner != outer.topLeft()) {
      window.move(corner);
    }
  }
};

}  // namespace

void KeepFramedOnScreen(QWidget& window) {
  // The window is the filter's parent and deletes it.
  window.installEventFilter(new CFramedOnScreen(&window));
}

}  // namespace fenwara::ui
