#include "ui/file_dialogs.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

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

void PrepareCommonFields(QFileDialog& dialog, const FileDialogRequest& request) {
  // Qt's own widgets, not the desktop's: they carry the Italian translation and the prompts
  // this program adds.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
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
