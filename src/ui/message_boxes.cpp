#include "ui/message_boxes.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

#include "ui/application_title.h"
#include "ui/qt_text.h"
#include "ui/window_decorations.h"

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

// Window managers draw the caption in a bold font a little larger than the dialogs' and put an
// icon and up to four buttons beside it, each about as wide as the title bar is high.
constexpr int kFrameButtons = 4;
constexpr int kFrameButtonPadding = 8;
constexpr int kFrameEdges = 24;
// The frame a window manager puts around the box on each side, at most.
constexpr int kFrameSide = 8;

QFont TitleFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  return font;
}

// The widest a box may be: the screen's available width, less its frame.
int AvailableBoxWidth(const QWidget& box) {
  const QScreen* screen = box.screen() != nullptr ? box.screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry().width() - 2 * kFrameSide : 0;
}

// A row across the whole grid that holds it at least that wide.
void HoldGridWidth(QMessageBox& box, int width) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) {
    return;
  }
  const QMargins margins = grid->contentsMargins();
  const int room = width - margins.left() - margins.right();
  grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
}

// The whole caption shows in the window manager's title bar, within the screen.
void FitCaption(QMessageBox& box) {
  box.ensurePolished();
  const int available = AvailableBoxWidth(box);
  int width = CaptionFrameWidth(box.windowTitle());
  if (available > 0) {
    width = std::min(width, available);
  }
  HoldGridWidth(box, width);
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
  // A little slack for the text layout's own rounding; never wider than the screen, where Qt
  // then wraps the longest lines.
  constexpr int kSlack = 4;
  int room = widest + kSlack;
  if (const int available = AvailableBoxWidth(box); available > 0) {
    const auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    const QMargins margins = grid->contentsMargins();
    const int besides = margins.left() + margins.right() +
                        (icon != nullptr ? icon->sizeHint().width() + kFrameSide : 0);
    room = std::min(room, available - besides);
  }
  grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                grid->rowCount(), column, 1, columnSpan);
}

}  // namespace

int CaptionFrameWidth(const QString& caption) {
  const QFontMetrics metrics(TitleFont());
  return metrics.horizontalAdvance(caption) +
         kFrameButtons * (metrics.height() + kFrameButtonPadding) + kFrameEdges;
}

void ShowModalMessage(QWidget* owner, std::string_view cp1252Text, MessageIcon icon,
                      std::string_view cp1252Caption) {
  const QString caption =
      cp1252Caption.empty() ? ApplicationTitle() : QStringFromCp1252(cp1252Caption);
  QMessageBox box(QtIconOf(icon), caption, QStringFromCp1252(cp1252Text), QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  KeepLinesWhole(box);
  FitCaption(box);
  AskForCloseBoxOnly(box);
  box.exec();
}

QMessageBox::StandardButton AskModal(QWidget* owner, QMessageBox::Icon icon, const QString& caption,
                                     const QString& text, QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, caption, text, buttons, owner);
  box.setDefaultButton(defaultButton);
  FitCaption(box);
  AskForCloseBoxOnly(box);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace fenwara::ui
