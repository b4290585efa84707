#include "ui/message_boxes.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>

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
  QStringList tooLong;
  int labelWidth = 0;
  bool seen = false;
  CModalDriver driver;
  driver.Then([&](QWidget& modal) {
    auto& box = dynamic_cast<QMessageBox&>(modal);
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    seen = true;
    labelWidth = label->contentsRect().width();
    const QFontMetrics metrics(label->font());
    for (const QString& line : box.text().split(u'\n')) {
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

}  // namespace
}  // namespace fenwara::ui
