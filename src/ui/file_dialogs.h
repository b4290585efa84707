#pragma once

#include <QAbstractButton>
#include <QFileDialog>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

#include "ui/run_dialogs.h"

namespace fenwara::ui {

// Turns the Windows filter syntax "Label|pat1; pat2|Label|pat||" into Qt's name filters
// "Label (pat1 pat2)". A label that already ends with its patterns in parentheses keeps its
// wording, with the patterns written the way Qt reads them.
QStringList QtNameFiltersFromWindows(std::string_view cp1252Filter);

// The button that accepts the dialog ("Apri" or "Salva"), if Qt's widgets are there.
QAbstractButton* AcceptButton(const QFileDialog& dialog);

// A save dialog that, besides Qt's question about replacing an existing file, also asks before
// naming a file that does not exist yet (Yes by default), and refuses a folder that does not
// exist. A folder typed or picked is entered with the file name kept, the accept button keeps
// its text, and the dialog never makes a folder.
class CSaveFileDialog : public QFileDialog {
 public:
  CSaveFileDialog(QWidget* owner, const FileDialogRequest& request);

  void accept() override;

 private:
  void KeepAcceptText();
  QString TypedFolder() const;
  void EnterKeepingTheName(const QString& folder);

  bool m_pathMustExist;
  bool m_promptOnCreate;
  bool m_confirmOverwrite = false;
  QString m_fileName;  // the last name that was not a folder
  QString m_acceptText;
};

std::optional<std::string> RunOpenFileDialog(QWidget* owner, const FileDialogRequest& request);
std::optional<std::string> RunSaveFileDialog(QWidget* owner, const FileDialogRequest& request);

}  // namespace fenwara::ui
