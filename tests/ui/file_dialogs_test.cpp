/*
 * Checks the file dialogs from the outside: Windows filter strings are turned into Qt name
 * filters, and real open and save dialogs are worked by keyboard. Each dialog test queues steps on
 * a CModalDriver and then calls RunOpenFileDialog or RunSaveFileDialog, which blocks while the
 * steps run in order, one for each modal window or return to it. Steps copy what they see into
 * locals, which are checked once the call has returned. Files live in a temporary folder that
 * FileDialogTest makes for each test.
 */
#include "ui/file_dialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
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

// The Windows string alternates descriptions and patterns, separated by bars. It is written here
// in UTF-8 and converted to code page 1252 before the call, while the expected Qt filters are
// plain QStrings.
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

// A pattern list already in the description is replaced, not doubled: "Database JET (*.mdb;
// *.mde)" becomes "Database JET (*.mdb *.mde)". A description without one gets it added, so
// "Testo" with "*.txt;*.csv" gives "Testo (*.txt *.csv)". The fourth case has no closing bars and
// a letter outside ASCII, and the empty string gives an empty list.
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
      // The index keeps names unique, as GoogleTest requires, even if two cases reduce to the same
      // letters. "Città (*.c)" at index 3 becomes "Case3_Cittc_": the accented letter, the space
      // and the punctuation are dropped.
      std::string name = "Case" + std::to_string(testCase.index) + "_";
      for (const QString& filter : testCase.param.qt) {
        for (const QChar c : filter) {
          if (c.isLetterOrNumber() && c.unicode() < 128) {
            name += static_cast<char>(c.unicode());
          }
        }
        name += "_";
      }
      // Without filters the loop adds nothing, so the empty case at index 4 reads
      // "Case4_NoFilter".
      return testCase.param.qt.isEmpty() ? name + "NoFilter" : name;
    });

// The initial name has no extension, so the tests can tell whether defaultExtension is applied:
// RT_PROTO must come back as RT_PROTO.TXT. Both prompts are on, so a new file and an existing one
// each raise a question.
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
  // The reference cast throws if the modal window is not a file dialog. The folder is set first
  // because a relative name is resolved against it.
  dynamic_cast<QFileDialog&>(dialog).setDirectory(folder);
  // Found by the object name that Qt's own dialog gives its name field. A failed assertion returns
  // from this helper only, not from the step that called it.
  auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  // The field may already hold the request's initial name, and typed keys would be added to it.
  edit->clear();
  QTest::keyClicks(edit, name);
  QTest::keyClick(edit, Qt::Key_Return);
}

class FileDialogTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running. The empty orario.mdb is the entry that
  // the open dialog picks and the detail view waits for.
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
  // Everything is read before the name is typed, because Enter on an existing file ends the
  // dialog.
  driver.Then([&](QWidget& modal) {
    auto& dialog = dynamic_cast<QFileDialog&>(modal);
    title = dialog.windowTitle();
    filters = dialog.nameFilters();
    selectedFilter = dialog.selectedNameFilter();
    // The ampersand marks the keyboard shortcut in a button's text and is removed so that the
    // visible label can be compared.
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
  // One step for each of the two calls below, used up in that order.
  driver.Then([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  driver.Then([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  // A default request, with no title, filter or flags, must also open and cancel cleanly.
  EXPECT_EQ(RunOpenFileDialog(nullptr, FileDialogRequest{}), std::nullopt);
  EXPECT_EQ(RunSaveFileDialog(nullptr, SaveRequest()), std::nullopt);
}

TEST_F(FileDialogTest, SaveDialogAsksBeforeNamingAFileThatDoesNotExistYet) {
  SeenMessageBox refused;
  SeenMessageBox confirmed;
  CModalDriver driver;
  // Answering No must bring back the same dialog, which the third step then uses to type another
  // name. If No ended the dialog, that step would have nothing to type into.
  driver.Then([&](QWidget& dialog) { TypeFileName(dialog, folder.path(), QStringLiteral("X")); })
      .Then(AnswerMessageBox(&refused, QMessageBox::No))
      .Then(
          [&](QWidget& dialog) { TypeFileName(dialog, folder.path(), QStringLiteral("RT_PROTO")); })
      .Then(AnswerMessageBox(&confirmed, QMessageBox::Yes));
  const auto chosen = RunSaveFileDialog(nullptr, SaveRequest());
  EXPECT_TRUE(refused.seen);
  // The question names the file with its extension, though only RT_PROTO was typed.
  EXPECT_EQ(confirmed.text, QStringLiteral("RT_PROTO.TXT\nIl file non esiste.\nCrearlo?"));
  EXPECT_EQ(confirmed.caption,
            QStringLiteral("Cartella di generazione della comunicazione Quorvex"));
  // The default extension is added to the typed name.
  EXPECT_EQ(chosen, std::optional<std::string>(folder.filePath("RT_PROTO.TXT").toStdString()));
}

TEST_F(FileDialogTest, SaveDialogAsksBeforeReplacingAnExistingFile) {
  // Put in the folder before the dialog opens, so the typed name meets the overwrite question and
  // not the create question.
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
        // The missing folder is given relative to the dialog's folder, yet the warning must show
        // its full path.
        TypeFileName(dialog, folder.path(), QStringLiteral("manca/RT_PROTO.TXT"));
      })
      .Then(AnswerMessageBox(&missing))
      .Then([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  // After the warning the dialog stays open, so the last step has to press Escape for this call to
  // return, and it returns nothing.
  EXPECT_EQ(RunSaveFileDialog(nullptr, SaveRequest()), std::nullopt);
  EXPECT_EQ(missing.icon, QMessageBox::Warning);
  EXPECT_TRUE(missing.text.contains(folder.filePath(QStringLiteral("manca"))));
}

// The accept button's visible label without its shortcut mark, or an empty string if the dialog
// has no such button.
QString AcceptText(QWidget& dialog) {
  const QAbstractButton* accept = AcceptButton(dynamic_cast<QFileDialog&>(dialog));
  return accept != nullptr ? accept->text().remove(u'&') : QString();
}

// Enter on the create question takes its default answer, which is Yes.
TEST_F(FileDialogTest, EnterTwiceChoosesANewFileTheCreateQuestionDefaultingToYes) {
  QMessageBox::StandardButton defaultAnswer = QMessageBox::NoButton;
  QString text;
  QString caption;
  int buttonCount = 0;
  CModalDriver driver;
  driver
      .Then(
          [&](QWidget& dialog) { TypeFileName(dialog, folder.path(), QStringLiteral("RT_PROTO")); })
      .Then([&](QWidget& modal) {
        auto& box = dynamic_cast<QMessageBox&>(modal);
        // Turns the default button back into its standard value. If the box had no default, this
        // would not be Yes.
        defaultAnswer = box.standardButton(box.defaultButton());
        text = box.text();
        caption = box.windowTitle();
        buttonCount = static_cast<int>(box.buttons().size());
        // Sent to the box and not to a button, so the box itself has to pick the default.
        QTest::keyClick(&box, Qt::Key_Return);
      });
  const auto chosen = RunSaveFileDialog(nullptr, SaveRequest());
  EXPECT_EQ(defaultAnswer, QMessageBox::Yes);
  EXPECT_EQ(text, QStringLiteral("RT_PROTO.TXT\nIl file non esiste.\nCrearlo?"));
  EXPECT_EQ(caption, QStringLiteral("Cartella di generazione della comunicazione Quorvex"));
  EXPECT_EQ(buttonCount, 2);
  EXPECT_EQ(chosen, std::optional<std::string>(folder.filePath("RT_PROTO.TXT").toStdString()));
}

// How a folder is typed into the file name field.
struct TypedFolderCase {
  const char* name;
  bool absolute;  // the whole path, not a name in the dialog's folder
  // Added after the folder. With a slash, the second case types the whole path as ".../uscita/";
  // the other two add nothing.
  const char* suffix;
};

void PrintTo(const TypedFolderCase& c, std::ostream* os) {
  *os << c.name;
}

// FileDialogTest is already a test fixture, so only the parameter interface is added to it.
class TypedFolderTest : public FileDialogTest,
                        public ::testing::WithParamInterface<TypedFolderCase> {};

// The folder is entered, the name field gets the file name back, the accept button says what
// it said, and Enter twice then chooses the file in that folder. No folder is made on the way.
TEST_P(TypedFolderTest, TypedFolderIsEnteredKeepingTheFileNameAndTheButton) {
  const QString subfolder = folder.filePath(QStringLiteral("uscita"));
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("uscita")));
  // Taken after uscita is made, so it holds orario.mdb and uscita. The same listing after the run
  // must match, which shows up any stray folder, hidden ones included.
  const QStringList entriesBefore =
      QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  const QString typed =
      (GetParam().absolute ? subfolder : QStringLiteral("uscita")) + GetParam().suffix;
  QString buttonBefore;
  QString buttonWhileTyped;
  QString buttonAfter;
  QString nameAfter;
  QString folderAfter;
  // Starts as true so that the check below fails if the step never gets as far as setting it.
  bool newFolderOffered = true;
  CModalDriver driver;
  driver
      .Then([&](QWidget& modal) {
        auto& dialog = dynamic_cast<QFileDialog&>(modal);
        dialog.setDirectory(folder.path());
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        // Runs the event loop for a moment so that the change of folder takes effect before the
        // label is read.
        QTest::qWait(50);
        buttonBefore = AcceptText(dialog);
        edit->clear();
        QTest::keyClicks(edit, typed);
        QTest::qWait(50);
        buttonWhileTyped = AcceptText(dialog);
        // This Enter only enters the folder. The wait that follows ends when the field shows
        // RT_PROTO again, after at most 100 turns of 10 ms, about one second.
        QTest::keyClick(edit, Qt::Key_Return);
        // Bounded: the folder's list comes from Qt's own thread.
        for (int wait = 0; wait < 100 && edit->text() != QStringLiteral("RT_PROTO"); ++wait) {
          QTest::qWait(10);
        }
        // The name can be back before the button is updated, so the label gets a little longer to
        // settle.
        QTest::qWait(50);
        buttonAfter = AcceptText(dialog);
        nameAfter = edit->text();
        folderAfter = dialog.directory().absolutePath();
        // Neither the button nor the list's menu makes a folder.
        auto* newFolder = dialog.findChild<QToolButton*>(QStringLiteral("newFolderButton"));
        auto* newFolderAction = dialog.findChild<QAction*>(QStringLiteral("qt_new_folder_action"));
        // Not fatal, so the step goes on to its last Enter and the dialog can end even if one of
        // these is missing.
        EXPECT_NE(newFolder, nullptr);
        EXPECT_NE(newFolderAction, nullptr);
        // A button counts as offered when it is visible; the action must be enabled as well, since
        // a disabled menu entry can't make a folder.
        newFolderOffered = (newFolder != nullptr && newFolder->isVisible()) ||
                           (newFolderAction != nullptr && newFolderAction->isVisible() &&
                            newFolderAction->isEnabled());
        // Now chooses the restored name in the entered folder. The file is new, so the create
        // question follows and the next step answers it with Enter.
        QTest::keyClick(edit, Qt::Key_Return);
      })
      .Then([](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); });
  const auto chosen = RunSaveFileDialog(nullptr, SaveRequest());
  EXPECT_EQ(buttonBefore, QStringLiteral("Salva"));
  EXPECT_EQ(buttonWhileTyped, buttonBefore);
  EXPECT_EQ(buttonAfter, buttonBefore);
  EXPECT_EQ(nameAfter, QStringLiteral("RT_PROTO"));
  EXPECT_EQ(folderAfter, QDir(subfolder).absolutePath());
  EXPECT_FALSE(newFolderOffered);
  EXPECT_EQ(chosen, std::optional<std::string>(
                        QDir(subfolder).filePath(QStringLiteral("RT_PROTO.TXT")).toStdString()));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            entriesBefore);
  // Choosing a file gives back its path only; even after Yes to the create question nothing is
  // written to disk.
  EXPECT_TRUE(QDir(subfolder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

INSTANTIATE_TEST_SUITE_P(Folders, TypedFolderTest,
                         ::testing::Values(TypedFolderCase{"WholePath", true, ""},
                                           TypedFolderCase{"WholePathWithSlash", true, "/"},
                                           TypedFolderCase{"NameInTheFolder", false, ""}),
                         [](const ::testing::TestParamInfo<TypedFolderCase>& testCase) {
                           return std::string(testCase.param.name);
                         });

// The row of the detail view that shows the named entry, or -1.
int RowOf(const QTreeView& view, const QString& name) {
  const QAbstractItemModel& model = *view.model();
  const QModelIndex folder = view.rootIndex();
  // Looks only at the direct children of the folder on show. While Qt is still filling the list a
  // row may be missing, so callers use -1 to keep waiting as well as to detect a failure.
  for (int row = 0; row < model.rowCount(folder); ++row) {
    if (model.index(row, 0, folder).data().toString() == name) {
      return row;
    }
  }
  return -1;
}

TEST_F(FileDialogTest, DetailViewSpeaksItalianAndCutsNoColumn) {
  {
    // The inner block closes the file, so its 32 bytes are on disk before its modification time is
    // read. The long name makes the name column need more width than the other entries do.
    QFile sized(folder.filePath(QStringLiteral("orario-nazionale-invernale-2026.mdb")));
    ASSERT_TRUE(sized.open(QIODevice::WriteOnly));
    ASSERT_EQ(sized.write(QByteArray(32, 'x')), 32);
  }
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("archivio")));
  const QDateTime modified =
      QFileInfo(folder.filePath(QStringLiteral("orario-nazionale-invernale-2026.mdb")))
          .lastModified();
  // The expected date is formatted with this locale, whatever the machine's own locale is.
  const QLocale italian(QLocale::Italian, QLocale::Italy);

  QStringList fileRow;
  QStringList folderRow;
  QStringList headers;
  // For each visible column, its actual width and the width its contents need.
  std::vector<std::pair<int, int>> widthAndNeed;
  int headerLength = 0;
  int viewportWidth = 0;
  CModalDriver driver;
  driver.Then([&](QWidget& modal) {
    auto& dialog = dynamic_cast<QFileDialog&>(modal);
    dialog.setDirectory(folder.path());
    dialog.setViewMode(QFileDialog::Detail);
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    // Qt fills the list from a thread of its own.
    for (int wait = 0; wait < 500 && (RowOf(*view, QStringLiteral("archivio")) < 0 ||
                                      RowOf(*view, QStringLiteral("orario.mdb")) < 0);
         ++wait) {
      // At most 500 turns of 10 ms, about five seconds. The event loop must run here for the
      // entries found by Qt's thread to reach the model.
      QTest::qWait(10);
    }
    QTest::qWait(50);
    QHeaderView* header = view->header();
    const QAbstractItemModel& model = *view->model();
    // Rows are looked up only after the wait, because a row number can change while entries are
    // still arriving.
    const int file = RowOf(*view, QStringLiteral("orario-nazionale-invernale-2026.mdb"));
    const int subfolder = RowOf(*view, QStringLiteral("archivio"));
    ASSERT_GE(file, 0);
    ASSERT_GE(subfolder, 0);
    for (int column = 0; column < header->count(); ++column) {
      headers << model.headerData(column, Qt::Horizontal).toString();
      fileRow << model.index(file, column, view->rootIndex()).data().toString();
      folderRow << model.index(subfolder, column, view->rootIndex()).data().toString();
      // Texts are collected from all columns, but a hidden column has no width to judge.
      if (!header->isSectionHidden(column)) {
        // The need starts at the header's own hint and grows to the widest entry: a hint of 60
        // with entries of 40 and 90 gives 90.
        int need = header->sectionSizeHint(column);
        for (int row = 0; row < model.rowCount(view->rootIndex()); ++row) {
          need = std::max(
              need, view->sizeHintForIndex(model.index(row, column, view->rootIndex())).width());
        }
        widthAndNeed.emplace_back(header->sectionSize(column), need);
      }
    }
    // The sum of the visible column widths, compared below with the space the view has for them.
    headerLength = header->length();
    viewportWidth = view->viewport()->width();
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(RunOpenFileDialog(nullptr, FileDialogRequest{}), std::nullopt);

  EXPECT_EQ(headers, (QStringList{"Nome", "Dimensione", "Tipo", "Data di modifica"}));
  // Fatal because the entries are indexed next; the list stays empty if the step stopped early.
  ASSERT_EQ(fileRow.size(), 4);
  EXPECT_EQ(fileRow[1], QStringLiteral("32 byte"));
  EXPECT_EQ(fileRow[3], italian.toString(modified, QLocale::ShortFormat));
  ASSERT_EQ(folderRow.size(), 4);
  // A folder shows no size.
  EXPECT_EQ(folderRow[1], QString());
  EXPECT_EQ(folderRow[2], QStringLiteral("Cartella"));
  // Every shown column is as wide as its header and its widest entry, and all fit side by side.
  ASSERT_EQ(widthAndNeed.size(), 4U);
  for (const auto& [width, need] : widthAndNeed) {
    EXPECT_GE(width, need);
  }
  // Columns that are too wide fail this check and the next one; a gap at the right edge fails only
  // the next, so the two results tell the cases apart.
  EXPECT_LE(headerLength, viewportWidth);
  // And together they fill the view: the name column takes what the others leave.
  EXPECT_EQ(headerLength, viewportWidth);
}

}  // namespace
}  // namespace fenwara::ui
