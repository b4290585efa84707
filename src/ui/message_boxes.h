#pragma once

#include <QMessageBox>
#include <QString>
#include <string_view>

#include "ui/message_look.h"

class QWidget;

namespace fenwara::ui {

// A modal box with an OK button over its owner. An empty caption means the application title.
void ShowModalMessage(QWidget* owner, std::string_view cp1252Text, MessageIcon icon,
                      std::string_view cp1252Caption = {});

// A modal question over its owner, in a box fitted like the program's messages; the button
// pressed (Escape and the close box answer the default when it is the only button, otherwise
// the No or Cancel one, as Qt does).
QMessageBox::StandardButton AskModal(QWidget* owner, QMessageBox::Icon icon, const QString& caption,
                                     const QString& text, QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton);

// The width a frame needs for the whole caption: the caption in a bold title font plus room for
// the frame's icon, its buttons and its edges.
int CaptionFrameWidth(const QString& caption);

}  // namespace fenwara::ui
