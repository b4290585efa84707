/*
 * Paints the base list first, then a dotted mark if the list is empty and focused; each focus
 * change schedules the repaint that adds or removes it.
 */
#include "ui/category_list_box.h"

#include <QPainter>
#include <QPen>

namespace fenwara::ui {

QRect CCategoryListBox::EmptyFocusRect() const {
  // An entry's height: the font's line and a pixel above and below.
  return {0, 0, viewport()->width(), fontMetrics().height() + 2};
}

void CCategoryListBox::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (count() != 0 || !hasFocus()) {
    return;
  }
  QPainter painter(viewport());
  painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
  // With a one-pixel pen drawRect covers one pixel more each way, so 100 by 18 is passed as 99 by
  // 17.
  painter.drawRect(EmptyFocusRect().adjusted(0, 0, -1, -1));
}

void CCategoryListBox::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  viewport()->update();
}

void CCategoryListBox::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  viewport()->update();
}

}  // namespace fenwara::ui
