#include "ui/file_dialogs.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTreeView>

#include "ui/file_details_model.h"
#include "ui/message_boxes.h"
#include "ui/qt_text.h"
#include "ui/screen_fit.h"
#include "ui/ui_texts.h"

namespace fenwara::ui {
namespace {

QString QtPatternList(const QString& windowsPatterns) {
  QStringList patterns;
  for (const QString& pattern : windowsPatterns.split(u';', Qt::SkipEmptyParts)) {
    const QString trimmed = pattern.trimmed();
    if (!trimmed.isEmpty()) {
      patterns << trimmed;
    }
  }
  return patterns.join(u' ');
}

QString LabelWithoutTrailingPatterns(const QString& label) {
  static const QRegularExpression trailingParentheses(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  return QString(label).remove(trailingParentheses);
}

constexpr int kNameColumn = 0;

// Large enough for a sidebar, a long file name and the Italian size, type and date columns.
constexpr QSize kFileDialogSize{900, 520};

// Every column of the detail view as wide as its header and its widest entry, the name column
// taking whatever the view has beyond them, and the dialog wide enough to show them side by side
// within the screen.
void FitDetailColumns(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (view != nullptr) {
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    for (int column = 0; column < header->count(); ++column) {
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
  }
  // The frame a window manager adds comes on top of the size given here.
  const QRect area = AvailableArea(dialog);
  const QSize frame = FrameAround(dialog);
  const QSize fitted =
      FittedSize(kFileDialogSize, area.adjusted(0, 0, -frame.width(), -frame.height()));
  // On a small screen the dialog's own least size may not fit either; its lists then shrink.
  dialog.setMinimumSize(dialog.minimumSizeHint().boundedTo(fitted));
  dialog.resize(fitted);
  KeepFramedOnScreen(dialog);
}

void PrepareCommonFields(QFileDialog& dialog, const FileDialogRequest& request) {
  // Qt's own widgets, not the desktop's: they carry the Italian translation and the prompts
  // this program adds.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setProxyModel(new CItalianFileDetails(&dialog));
  FitDetailColumns(dialog);
  dialog.setWindowTitle(QStringFromCp1252(request.title));
  dialog.setNameFilters(QtNameFiltersFromWindows(request.filter));
  if (!request.defaultExtension.empty()) {
    dialog.setDefaultSuffix(QStringFromCp1252(request.defaultExtension));
  }
  if (!request.initialFileName.empty()) {
    dialog.selectFile(QStringFromCp1252(request.initialFileName));
  }
}

std::optional<std::string> ChosenPath(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return NativePathFromQString(dialog.selectedFiles().constFirst());
}

}  // namespace

QAbstractButton* AcceptButton(const QFileDialog& dialog) {
  const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  if (buttons == nullptr) {
    return nullptr;
  }
  for (QAbstractButton* button : buttons->buttons()) {
    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
      return button;
    }
  }
  return nullptr;
}

QStringList QtNameFiltersFromWindows(std::string_view cp1252Filter) {
  const QStringList fields = QStringFromCp1252(cp1252Filter).split(u'|');
  QStringList filters;
  // Fields come in label/pattern pairs; the empty fields of the closing "||" end the list.
  for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
    if (fields[i].isEmpty()) {
      break;
    }
    filters << LabelWithoutTrailingPatterns(fields[i]) + QStringLiteral(" (") +
                   QtPatternList(fields[i + 1]) + u')';
  }
  return filters;
}

CSaveFileDialog::CSaveFileDialog(QWidget* owner, const FileDialogRequest& request)
    : QFileDialog(owner),
      m_pathMustExist((request.flags & kOfnPathMustExist) != 0),
      m_promptOnCreate(request.promptOnCreate || (request.flags & kOfnCreatePrompt) != 0),
      m_fileName(QStringFromCp1252(request.initialFileName)) {
  PrepareCommonFields(*this, request);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  // The replace question is asked here, in a box as wide as its caption.
  setOption(QFileDialog::DontConfirmOverwrite, true);
  m_confirmOverwrite = request.promptOnOverwrite || (request.flags & kOfnOverwritePrompt) != 0;
  // The dialog only names the output folder: it offers no way to make, rename or delete one.
  setOption(QFileDialog::ReadOnly, true);
  if (auto* newFolder = findChild<QWidget*>(QStringLiteral("newFolderButton"))) {
    newFolder->hide();
    newFolder->setEnabled(false);
  }
  if (auto* newFolder = findChild<QAction*>(QStringLiteral("qt_new_folder_action"))) {
    newFolder->setVisible(false);
    newFolder->setEnabled(false);
  }
  KeepAcceptText();
}

// Qt turns the accept button into "Apri" whenever the name field or the selection names a
// folder; here it keeps saying what it does in the end. Queued, so it runs after Qt's own update.
void CSaveFileDialog::KeepAcceptText() {
  QAbstractButton* button = AcceptButton(*this);
  if (button == nullptr) {
    return;
  }
  m_acceptText = button->text();
  const auto restore = [this, button] {
    if (button->text() != m_acceptText) {
      button->setText(m_acceptText);
    }
  };
  if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    connect(edit, &QLineEdit::textChanged, this, restore, Qt::QueuedConnection);
  }
  for (const char* name : {"listView", "treeView"}) {
    auto* view = findChild<QAbstractItemView*>(QString::fromLatin1(name));
    if (view != nullptr && view->selectionModel() != nullptr) {
      connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, restore,
              Qt::QueuedConnection);
    }
  }
  connect(this, &QFileDialog::directoryEntered, this, restore, Qt::QueuedConnection);
  connect(this, &QFileDialog::currentChanged, this, restore, Qt::QueuedConnection);
}

// The folder the name field names, in the dialog's folder or as a whole path; empty when it
// names none. Qt's own list of chosen files tells a folder only when the working folder has it.
QString CSaveFileDialog::TypedFolder() const {
  const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  const QString typed = edit != nullptr ? edit->text() : QString();
  if (typed.isEmpty()) {
    return {};
  }
  const QFileInfo named(directory().absoluteFilePath(typed));
  return named.isDir() ? named.absoluteFilePath() : QString();
}

void CSaveFileDialog::EnterKeepingTheName(const QString& folder) {
  // A folder only says where the file goes: the dialog moves there and keeps the name.
  setDirectory(folder);
  if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    // The completion list of the folder typed would otherwise put its path back.
    if (edit->completer() != nullptr && edit->completer()->popup() != nullptr) {
      edit->completer()->popup()->hide();
    }
    edit->setText(m_fileName);
  }
}

void CSaveFileDialog::accept() {
  if (const QString folder = TypedFolder(); !folder.isEmpty()) {
    EnterKeepingTheName(folder);
    return;
  }
  const QStringList files = selectedFiles();
  if (files.size() != 1) {
    QFileDialog::accept();
    return;
  }
  const QFileInfo chosen(files.constFirst());
  if (chosen.isDir()) {
    EnterKeepingTheName(chosen.absoluteFilePath());
    return;
  }
  m_fileName = chosen.fileName();
  if (chosen.exists()) {
    if (m_confirmOverwrite &&
        AskModal(this, QMessageBox::Warning, windowTitle(),
                 QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                     .arg(chosen.fileName()),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
      return;
    }
    QFileDialog::accept();
    return;
  }
  if (m_pathMustExist && !chosen.absoluteDir().exists()) {
    AskModal(this, QMessageBox::Warning, windowTitle(),
             QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                             "correct directory name was given.")
                 .arg(chosen.absolutePath()),
             QMessageBox::Ok, QMessageBox::Ok);
    return;
  }
  // Yes by default, as the system's own save dialog asks it.
  if (m_promptOnCreate &&
      AskModal(this, QMessageBox::Question, windowTitle(),
               QString::fromUtf8(texts::kCreatePrompt).arg(chosen.fileName()),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes) {
    return;
  }
  QFileDialog::accept();
}

std::optional<std::string> RunOpenFileDialog(QWidget* owner, const FileDialogRequest& request) {
  QFileDialog dialog(owner);
  PrepareCommonFields(dialog, request);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode((request.flags & kOfnFileMustExist) != 0 ? QFileDialog::ExistingFile
                                                              : QFileDialog::AnyFile);
  return ChosenPath(dialog);
}

std::optional<std::string> RunSaveFileDialog(QWidget* owner, const FileDialogRequest& request) {
  CSaveFileDialog dialog(owner, request);
  return ChosenPath(dialog);
}

}  // namespace fenwara::ui
