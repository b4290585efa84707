#include "ui/screen_fit.h"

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
  const QSize own = window.frameGeometry().size() - window.geometry().size();
  if (!own.isEmpty() || window.parentWidget() == nullptr) {
    return own.expandedTo(QSize(0, 0));
  }
  const QWidget& owner = *window.parentWidget()->window();
  return (owner.frameGeometry().size() - owner.geometry().size()).expandedTo(QSize(0, 0));
}

QSize FittedSize(const QSize& design, const QRect& area) {
  return area.isEmpty() ? design : design.boundedTo(area.size());
}

QPoint KeptInside(const QPoint& wanted, const QSize& size, const QRect& area) {
  if (area.isEmpty()) {
    return wanted;
  }
  // Past the right or bottom edge first, so that a rectangle larger than the area keeps its
  // top-left corner on screen.
  const int x = std::max(area.left(), std::min(wanted.x(), area.right() + 1 - size.width()));
  const int y = std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - size.height()));
  return {x, y};
}

}  // namespace fenwara::ui
