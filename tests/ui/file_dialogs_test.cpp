#include "ui/file_dialogs.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <ostream>
#include <string>

#include "modal_driver.h"
#include "text/cp1252.h"

namespace fenwara::ui {
namespace {

using testing::AnswerMessageBox;
using testing::CModalDriver;
using testing::SeenMessageBox;
using text::Cp1252FromUtf8;

struct FilterCase {
  const char* windows;
  QStringList qt;
};

// How the case reads in test names and failure messages.
void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << '"' << c.windows << '"';
}

class FilterConversionTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterConversionTest, WindowsFilterBecomesQtNameFilters) {
  EXPECT_EQ(QtNameFiltersFromWindows(Cp1252FromUtf8(GetParam().windows)), GetParam().qt);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FilterConversionTest,
    ::testing::Values(
        FilterCase{"Database JET (*.mdb; *.mde)|*.mdb; *.mde|Tutti i files (*.*)|*.*||",
                   {"Database JET (*.mdb *.mde)", "Tutti i files (*.*)"}},
        FilterCase{"File di testo (*.txt)|*.txt|Tutti i files (*.*)|*.*||",
                   {"File di testo (*.txt)", "Tutti i files (*.*)"}},
        FilterCase{"Testo|*.txt;*.csv||", {"Testo (*.txt *.csv)"}},
        FilterCase{"Città (*.c)|*.c", {"Città (*.c)"}}, FilterCase{"", {}}),
    // Named by the filters they give, in letters and digits only.
    [](const ::testing::TestParamInfo<FilterCase>& testCase) {
      std::string name = "Case" + std::to_string(testCase.index) + "_";
      for (const QString& filter : testCase.param.qt) {
        for (const QChar c : filter) {
          if (c.isLetterOrNumber() && c.unicode() < 128) {
            name += static_cast<char>(c.unicode());
          }
        }
        name += "_";
      }
      return testCase.param.qt.isEmpty() ? name + "NoFilter" : name;
    });

FileDialogRequest SaveRequest() {
  FileDialogRequest request;
  request.title = Cp1252FromUtf8("Cartella di generazione della comunicazione Quorvex");
  request.filter = "File di testo (*.txt)|*.txt|Tutti i files (*.*)|*.*||";
  request.defaultExtension = "TXT";
  request.initialFileName = "RT_PROTO";
  request.flags = kOfnHideReadOnly | kOfnPathMustExist | kOfnLongNames;
  request.promptOnOverwrite = true;
  request.promptOnCreate = true;
  return request;
}

// Goes to the folder, types a name into the dialog's file name field and presses Enter.
void TypeFileName(QWidget& dialog, const QString& folder, const QString& name) {
  dynamic_cast<QFileDialog&>(dialog).setDirectory(folder);
  auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  edit->clear();
  QTest::keyClicks(edit, name);
  QTest::keyClick(edit, Qt::Key_Return);
}

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    QFile existing(folder.filePath(QStringLiteral("orario.mdb")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  }
  QTemporaryDir folder;
};

TEST_F(FileDialogTest, OpenDialogShowsItsTitleFiltersAndItalianButtonsAndReturnsThePath) {
  FileDialogRequest request;
  request.title = Cp1252FromUtf8("Selezione del Database TAVIR di origine");
  request.filter =
      Cp1252FromUtf8("Database JET (*.mdb; *.mde)|*.mdb; *.mde|Tutti i files (*.*)|*.*||");
  request.flags = kOfnHideReadOnly | kOfnPathMustExist | kOfnFileMustExist | kOfnLongNames;
  QString title;
  QStringList filters;
  QString selectedFilter;
  QStringList buttons;
  CModalDriver driver;
  driver.Then([&](QWidget& modal) {
    auto& dialog = dynamic_cast<QFileDialog&>(modal);
    title = dialog.windowTitle();
    filters = dialog.nameFilters();
    selectedFilter = dialog.selectedNameFilter();
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons()) {
      buttons << button->text().remove(u'&');
    }
    TypeFileName(dialog, folder.path(), QStringLiteral("orario.mdb"));
  });
  const auto chosen = RunOpenFileDialog(nullptr, request);
  EXPECT_EQ(title, QStringLiteral("Selezione del Database TAVIR di origine"));
  EXPECT_EQ(filters, (QStringList{"Database JET (*.mdb *.mde)", "Tutti i files (*.*)"}));
  EXPECT_EQ(selectedFilter, QStringLiteral("Database JET (*.mdb *.mde)"));
  EXPECT_TRUE(buttons.contains(QStringLiteral("Annulla"))) << buttons.join(u',').toStdString();
  EXPECT_EQ(chosen, std::optional<std::string>(folder.filePath("orario.mdb").toStdString()));
}

TEST_F(FileDialogTest, CancelledDialogsReturnNothing) {
  CModalDriver driver;
  driver.Then([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  driver.Then([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_EQ(RunOpenFileDialog(nullptr, FileDialogRequest{}), std::nullopt);
  EXPECT_EQ(RunSaveFileDialog(nullptr, SaveRequest()), std::nullopt);
}

TEST_F(FileDialogTest, SaveDialogAsksBeforeNamingAFileThatDoesNotExistYet) {
  SeenMessageBox refused;
  SeenMessageBox confirmed;
  CModalDriver driver;
  driver.Then([&](QWidget& dialog) { TypeFileName(dialog, folder.path(), QStringLiteral("X")); })
      .Then(AnswerMessageBox(&refused, QMessageBox::No))
      .Then(
          [&](QWidget& dialog) { TypeFileName(dialog, folder.path(), QStringLiteral("RT_PROTO")); })
      .Then(AnswerMessageBox(&confirmed, QMessageBox::Yes));
  const auto chosen = RunSaveFileDialog(nullptr, SaveRequest());
  EXPECT_TRUE(refused.seen);
  EXPECT_EQ(confirmed.text, QStringLiteral("RT_PROTO.TXT\nIl file non esiste.\nCrearlo?"));
  EXPECT_EQ(confirmed.caption,
            QStringLiteral("Cartella di generazione della comunicazione Quorvex"));
  // The default extension is added to the typed name.
  EXPECT_EQ(chosen, std::optional<std::string>(folder.filePath("RT_PROTO.TXT").toStdString()));
}

TEST_F(FileDialogTest, SaveDialogAsksBeforeReplacingAnExistingFile) {
  QFile existing(folder.filePath(QStringLiteral("RT_PROTO.TXT")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  SeenMessageBox replace;
  CModalDriver driver;
  driver
      .Then([&](QWidget& dialog) {
        TypeFileName(dialog, folder.path(), QStringLiteral("RT_PROTO.TXT"));
      })
      .Then(AnswerMessageBox(&replace, QMessageBox::Yes));
  const auto chosen = RunSaveFileDialog(nullptr, SaveRequest());
  EXPECT_TRUE(replace.text.contains(QStringLiteral("esiste già"))) << replace.text.toStdString();
  EXPECT_EQ(chosen, std::optional<std::string>(existing.fileName().toStdString()));
}

TEST_F(FileDialogTest, SaveDialogRefusesAFolderThatDoesNotExist) {
  SeenMessageBox missing;
  CModalDriver driver;
  driver
      .Then([&](QWidget& dialog) {
        TypeFileName(dialog, folder.path(), QStringLiteral("manca/RT_PROTO.TXT"));
      })
      .Then(AnswerMessageBox(&missing))
      .Then([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_EQ(RunSaveFileDialog(nullptr, SaveRequest()), std::nullopt);
  EXPECT_EQ(missing.icon, QMessageBox::Warning);
  EXPECT_TRUE(missing.text.contains(folder.filePath(QStringLiteral("manca"))));
}

}  // namespace
}  // namespace fenwara::ui
