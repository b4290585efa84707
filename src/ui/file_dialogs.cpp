#include "ui/file_dialogs.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>

#include "ui/file_details_model.h"
#include "ui/qt_text.h"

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

// Large enough for a sidebar, a long file name and the Italian size, type and date columns.
constexpr QSize kFileDialogSize{900, 520};

// Every column of the detail view as wide as its header and its widest entry, and the dialog
// wide enough to show them side by side.
void FitDetailColumns(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (view != nullptr) {
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    for (int column = 0; column < header->count(); ++column) {
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
  }
  QSize size = kFileDialogSize;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    size = size.boundedTo(screen->availableGeometry().size());
  }
  dialog.resize(size);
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
      m_promptOnCreate(request.promptOnCreate || (request.flags & kOfnCreatePrompt) != 0) {
  PrepareCommonFields(*this, request);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  setOption(QFileDialog::DontConfirmOverwrite,
            !request.promptOnOverwrite && (request.flags & kOfnOverwritePrompt) == 0);
}

void CSaveFileDialog::accept() {
  const QStringList files = selectedFiles();
  if (files.size() != 1) {
    QFileDialog::accept();
    return;
  }
  const QFileInfo chosen(files.constFirst());
  if (chosen.isDir() || chosen.exists()) {
    // A folder is opened, an existing file gets Qt's own replace question.
    QFileDialog::accept();
    return;
  }
  if (m_pathMustExist && !chosen.absoluteDir().exists()) {
    QMessageBox::warning(this, windowTitle(),
                         QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                                         "correct directory name was given.")
                             .arg(chosen.absolutePath()));
    return;
  }
  if (m_promptOnCreate) {
    const auto answer = QMessageBox::question(
        this, windowTitle(),
        QStringLiteral("%1\nIl file non esiste.\nCrearlo?").arg(chosen.fileName()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) {
      return;
    }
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
