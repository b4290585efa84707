#pragma once

#include <QFileDialog>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

#include "frame/export_frame.h"

namespace fenwara::ui {

// Turns the Windows filter syntax "Label|pat1; pat2|Label|pat||" into Qt's name filters
// "Label (pat1 pat2)". A label that already ends with its patterns in parentheses keeps its
// wording, with the patterns written the way Qt reads them.
QStringList QtNameFiltersFromWindows(std::string_view cp1252Filter);

// A save dialog that, besides Qt's question about replacing an existing file, also asks before
// naming a file that does not exist yet, and refuses a folder that does not exist.
class CSaveFileDialog : public QFileDialog {
 public:
  CSaveFileDialog(QWidget* owner, const FileDialogRequest& request);

  void accept() override;

 private:
  bool m_pathMustExist;
  bool m_promptOnCreate;
};

std::optional<std::string> RunOpenFileDialog(QWidget* owner, const FileDialogRequest& request);
std::optional<std::string> RunSaveFileDialog(QWidget* owner, const FileDialogRequest& request);

}  // namespace fenwara::ui
