#include "ui/message_boxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpacerItem>
#include <algorithm>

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

// Qt wraps a message wider than about half the screen; the program's messages are laid out
// line by line, so the text column is made as wide as the longest line.
void KeepLinesWhole(QMessageBox& box) {
  box.ensurePolished();
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (label == nullptr || grid == nullptr || grid->indexOf(label) < 0) {
    return;
  }
  const QFontMetrics metrics(label->font());
  int widest = 0;
  for (const QString& line : box.text().split(u'\n')) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  int row = 0;
  int column = 0;
  int rowSpan = 0;
  int columnSpan = 0;
  grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
  // A little slack for the text layout's own rounding.
  constexpr int kSlack = 4;
  grid->addItem(new QSpacerItem(widest + kSlack, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                grid->rowCount(), column, 1, columnSpan);
}

}  // namespace

void ShowModalMessage(QWidget* owner, std::string_view cp1252Text, MessageIcon icon,
                      std::string_view cp1252Caption) {
  const QString caption =
      cp1252Caption.empty() ? ApplicationTitle() : QStringFromCp1252(cp1252Caption);
  QMessageBox box(QtIconOf(icon), caption, QStringFromCp1252(cp1252Text), QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  KeepLinesWhole(box);
  box.exec();
}

}  // namespace fenwara::ui
