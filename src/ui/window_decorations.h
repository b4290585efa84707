#pragma once

#include <QString>

class QWidget;

namespace fenwara::ui {

// The name the running window manager gives itself (_NET_WM_NAME of its check window on X);
// empty where there is none, or no X.
QString WindowManagerName();

// Asks for a frame with the close box alone on a top-level window of fixed size, before it is
// first shown. Qt's hints for a title and a close button without minimise or maximise say so
// to the window managers that read them (xfwm4, metacity and most others). Openbox leaves out
// minimise only for menus and toolbars, so there the window also names itself a toolbar, which
// openbox frames like any window but without those two buttons.
void AskForCloseBoxOnly(QWidget& window);

}  // namespace fenwara::ui
