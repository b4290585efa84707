#include "ui/frame_layout.h"

namespace fenwara::ui {

// QRect's right() and bottom() are the last pixel inside; the window's geometry counts the edge
// after it, hence the "+ 1" below.

QPoint PictureOrigin(const QRect& client, const QSize& picture) {
  const int right = client.right() + 1;
  const int bottom = client.bottom() + 1;
  return {(right - picture.width() - client.left()) / 2,
          (bottom - client.top() - picture.height()) / 2};
}

QRect StatusStripRect(const QRect& client, int textHeight) {
  const int bottom = client.bottom() + 1 - kStripGapAboveBottom;
  const int top = bottom - textHeight - kStripPadding;
  return {QPoint(client.left(), top), QPoint(client.right(), bottom - 1)};
}

int StatusTextX(const QRect& client, int textWidth) {
  const int right = client.right() + 1;
  if (textWidth < right - client.left()) {
    return (right - textWidth - client.left()) / 2;
  }
  return 0;
}

QRect ProgressBarRect(const QRect& client) {
  const int bottom = client.bottom() + 1;
  return {QPoint(client.left(), bottom - kProgressBarHeight), QPoint(client.right(), bottom - 1)};
}

}  // namespace fenwara::ui
