#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Windows laid out for a screen of their full size still fit a smaller one (or one with a
// large scale factor), where the screen's available area is all there is.
namespace fenwara::ui {

// The available area of the screen the widget is on, or of the primary screen.
QRect AvailableArea(const QWidget& widget);

// What a window manager adds around a client area: the window's own frame once framed,
// otherwise the owner's, otherwise nothing (no window manager frames them).
QSize FrameAround(const QWidget& window);

// The full size, shrunk where the area is smaller.
QSize FittedSize(const QSize& full, const QRect& area);

// The top-left corner that keeps a rectangle of that size at `wanted` when it fits there,
// otherwise moved the least way into the area.
QPoint KeptInside(const QPoint& wanted, const QSize& size, const QRect& area);

// Once a window manager has framed the window, shrinks and moves it so that the frame too lies
// in the available area: for windows whose frame cannot be known before (a resizable dialog
// gets a taller frame than the fixed-size main window).
void KeepFramedOnScreen(QWidget& window);

}  // namespace fenwara::ui
