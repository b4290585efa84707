/*
 * Opens real modal boxes and measures them while they are on the screen, to check that message
 * lines stay unwrapped and that long captions fit. Each test first queues a step in a
 * CModalDriver, then makes the blocking call; the step copies what it needs into locals and ends
 * the box, and the checks follow once the call has returned. Expected widths come from the fonts
 * and the screen of the running system, not from fixed pixel counts.
 */
#include "ui/message_boxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <ostream>
#include <string>

#include "modal_driver.h"
#include "text/cp1252.h"

namespace fenwara::ui {
namespace {

using testing::CModalDriver;
using text::Cp1252FromUtf8;

struct LineCase {
  const char* utf8;
};

class MessageLinesTest : public ::testing::TestWithParam<LineCase> {};

// Qt wraps text wider than half the screen; the program's lines must show as written.
TEST_P(MessageLinesTest, EveryLineFitsTheTextColumnUnwrapped) {
  const QString text = QString::fromUtf8(GetParam().utf8);
  // Collects the lines that do not fit, so that a failure names them all together with the column
  // width.
  QStringList tooLong;
  int labelWidth = 0;
  bool seen = false;
  CModalDriver driver;
  driver.Then([&](QWidget& modal) {
    // The cast to a reference throws if another kind of window is modal, so the step cannot go on
    // with the wrong dialog.
    auto& box = dynamic_cast<QMessageBox&>(modal);
    // The object name Qt itself gives to the text label of a message box.
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    // A failed assertion here leaves the step, not the test: seen stays false, and the box stays
    // open until the driver's time limit closes it.
    ASSERT_NE(label, nullptr);
    seen = true;
    labelWidth = label->contentsRect().width();
    const QFontMetrics metrics(label->font());
    for (const QString& line : box.text().split(u'\n')) {
      // A line whose advance is greater than the label's inner width would have to wrap; one of
      // exactly that width still fits.
      if (metrics.horizontalAdvance(line) > labelWidth) {
        tooLong << line;
      }
    }
    box.accept();
  });
  ShowModalMessage(nullptr, Cp1252FromUtf8(GetParam().utf8), MessageIcon::Error);
  ASSERT_TRUE(seen);
  EXPECT_TRUE(tooLong.isEmpty()) << "text column " << labelWidth
                                 << " px, wrapped: " << tooLong.join(u'|').toStdString();
  // Guards the test data: a case without a line break would say little about keeping lines as
  // written.
  EXPECT_TRUE(text.contains(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageLinesTest,
    ::testing::Values(
        LineCase{"ATTENZIONE: è stato richiesto di IGNORARE le categorie non contrattualizzate\n"
                 "ma non è stata selezionata neppure una categoria contrattualizzata.\n\n"
                 "Queste impostazioni sono inammissibili in quanto il risultato sarebbe\n"
                 "in ogni caso una comunicazione vuota !!!"},
        LineCase{"La generazione della comunicazione degli orari ferroviari\n"
                 "nel formato Quorvex è terminata con successo.\n\n"
                 "La comunicazione può essere inviata all'Osservatorio Trasporti\n"
                 "della Regione Lendra"},
        LineCase{"Impossibile creare\n\n/una/cartella/molto/lunga/con/dentro/altre/cartelle/"
                 "della/comunicazione/RT_DTORA_TULMA.TXT"}));

// A narrow box with a long caption: the box is as wide as the caption needs in the title font
// with room for the frame's icon and buttons (within the screen), and keeps its text, icon and
// single OK button.
struct CaptionCase {
  // Also the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  const char* captionUtf8;  // empty: the application title
  const char* textUtf8;
  MessageIcon icon;
  QMessageBox::Icon qtIcon;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CaptionCase; otherwise failures would show the raw bytes of the struct.
void PrintTo(const CaptionCase& c, std::ostream* os) {
  *os << c.name;
}

class CaptionWidthTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionWidthTest, BoxIsWideEnoughForItsWholeCaption) {
  const CaptionCase& c = GetParam();
  int width = 0;
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  CModalDriver driver;
  driver.Then([&](QWidget& modal) {
    auto& box = dynamic_cast<QMessageBox&>(modal);
    // The width is final only while the box is shown, so it is read here and not after the call.
    width = box.width();
    caption = box.windowTitle();
    text = box.text();
    icon = box.icon();
    for (QAbstractButton* button : box.buttons()) {
      buttons << button->text();
    }
    box.accept();
  });
  ShowModalMessage(nullptr, Cp1252FromUtf8(c.textUtf8), c.icon, Cp1252FromUtf8(c.captionUtf8));

  QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  // Measures in bold, the wider form, so the comparison does not depend on whether the system's
  // title font is bold.
  titleFont.setBold(true);
  const QFontMetrics title(titleFont);
  const int available = QGuiApplication::primaryScreen()->availableGeometry().width();
  // More than the caption in the bold title font: an icon and buttons beside it.
  EXPECT_GT(CaptionFrameWidth(caption), title.horizontalAdvance(caption) + 4 * title.height());
  // The screen sets the upper limit: with 1024 pixels available, a caption that needs 1100 asks
  // for at least 1008, while one that needs 500 asks for the full 500.
  EXPECT_GE(width, std::min(CaptionFrameWidth(caption), available - 16)) << caption.toStdString();
  EXPECT_LE(width, available);
  EXPECT_EQ(text, QString::fromUtf8(c.textUtf8));
  EXPECT_EQ(icon, c.qtIcon);
  EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
  // With an empty caption the box shows the application title, which is not compared here; the
  // width checks above still use the caption actually shown.
  if (*c.captionUtf8 != '\0') {
    EXPECT_EQ(caption, QString::fromUtf8(c.captionUtf8));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionWidthTest,
    ::testing::Values(
        CaptionCase{"WritersFailure", "Esportazione comunicazione Quorvex",
                    "Impossibile creare\n\n/tmp/RT_PROTO.TXT", MessageIcon::Warning,
                    QMessageBox::Warning},
        CaptionCase{"FolderDialogTitle", "Cartella di generazione della comunicazione Quorvex",
                    "Errore scrittura\n\n/x", MessageIcon::Warning, QMessageBox::Warning},
        CaptionCase{"ApplicationTitle", "", "Errore", MessageIcon::Error, QMessageBox::Critical}),
    [](const ::testing::TestParamInfo<CaptionCase>& testCase) {
      return std::string(testCase.param.name);
    });

// The file dialog's own questions come in boxes fitted the same way, with their buttons and
// default as asked.
TEST(CaptionWidthTest, QuestionsAreFittedToo) {
  const QString caption = QStringLiteral("Cartella di generazione della comunicazione Quorvex");
  int width = 0;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  CModalDriver driver;
  driver.Then([&](QWidget& modal) {
    auto& box = dynamic_cast<QMessageBox&>(modal);
    width = box.width();
    // Turns the default push button back into its enum value, which can be compared with the value
    // passed to AskModal.
    defaultButton = box.standardButton(box.defaultButton());
    // Clicks the button that is not the default, so an answer of No can only come from the click
    // and not from the default.
    box.button(QMessageBox::No)->click();
  });
  const QMessageBox::StandardButton answer =
      AskModal(nullptr, QMessageBox::Question, caption, QStringLiteral("A\nB?"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  EXPECT_EQ(answer, QMessageBox::No);
  EXPECT_EQ(defaultButton, QMessageBox::Yes);
  const int available = QGuiApplication::primaryScreen()->availableGeometry().width();
  // The same lower bound as for plain messages, which shows that questions get the same fitting.
  EXPECT_GE(width, std::min(CaptionFrameWidth(caption), available - 16));
}

}  // namespace
}  // namespace fenwara::ui
