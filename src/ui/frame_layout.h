#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the main window puts its picture, status strip and progress bar inside the client area.
namespace fenwara::ui {

inline constexpr QSize kMainWindowOuterSize{750, 565};
inline constexpr int kProgressBarHeight = 20;
// The strip ends above the bar with one row of background between them.
inline constexpr int kStripGapAboveBottom = kProgressBarHeight + 1;
inline constexpr int kStripPadding = 10;
inline constexpr int kStripTextOffset = 5;

// Centred with truncating division: a picture larger than the client area is cropped
// about equally on both sides.
QPoint PictureOrigin(const QRect& client, const QSize& picture);

// textHeight is the height of "Aq" in the window's font.
QRect StatusStripRect(const QRect& client, int textHeight);

// Centred when narrower than the client area, otherwise from the left edge.
int StatusTextX(const QRect& client, int textWidth);

QRect ProgressBarRect(const QRect& client);

}  // namespace fenwara::ui
