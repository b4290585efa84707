#include "ui/message_boxes.h"

#include <QMessageBox>

#include "ui/application_title.h"
#include "ui/qt_text.h"

namespace fenwara::ui {
namespace {

QMessageBox::Icon QtIconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void ShowModalMessage(QWidget* owner, std::string_view cp1252Text, MessageIcon icon,
                      std::string_view cp1252Caption) {
  const QString caption =
      cp1252Caption.empty() ? ApplicationTitle() : QStringFromCp1252(cp1252Caption);
  QMessageBox box(QtIconOf(icon), caption, QStringFromCp1252(cp1252Text), QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace fenwara::ui
