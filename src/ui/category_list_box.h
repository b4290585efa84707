#pragma once

#include <QListWidget>

namespace fenwara::ui {

// The parameters dialog's list box. An empty list that has the keyboard focus shows the focus
// mark where its first entry would be, as a list box does, so the operator sees where the focus
// went; Qt's views mark only an entry.
class CCategoryListBox : public QListWidget {
 public:
  using QListWidget::QListWidget;

  // The rectangle of the mark in the viewport: one entry high, across the list.
  QRect EmptyFocusRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace fenwara::ui
