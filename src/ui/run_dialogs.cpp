/*
 * Builds the requests for the two file dialogs, turning their UTF-8 titles and filters into code
 * page 1252, and reduces the path picked in the second to its folder.
 */
#include "ui/run_dialogs.h"

#include "text/cp1252.h"
#include "ui/ui_texts.h"

namespace fenwara::ui {

using text::Cp1252FromUtf8;

FileDialogRequest SourceDialog() {
  FileDialogRequest request;
  request.title = Cp1252FromUtf8(texts::kSourceDialogTitle);
  request.filter = Cp1252FromUtf8(texts::kSourceDialogFilter);
  request.flags = kOfnHideReadOnly | kOfnPathMustExist | kOfnFileMustExist | kOfnLongNames;
  return request;
}

FileDialogRequest OutputFolderDialog() {
  FileDialogRequest request;
  request.title = Cp1252FromUtf8(texts::kFolderDialogTitle);
  request.filter = Cp1252FromUtf8(texts::kFolderDialogFilter);
  request.defaultExtension = "TXT";
  request.initialFileName = "RT_PROTO";
  request.flags =
      kOfnHideReadOnly | kOfnPathMustExist | kOfnLongNames | kOfnOverwritePrompt | kOfnCreatePrompt;
  // These repeat two bits of the flags above; change both together.
  request.promptOnOverwrite = true;
  request.promptOnCreate = true;
  return request;
}

// "/out/RT_PROTO.TXT" gives "/out"; a bare "RT_PROTO" comes back unchanged.
std::string FolderOfChosenPath(std::string_view path) {
  const std::size_t separator = path.rfind('/');
  if (separator == std::string_view::npos) {
    return std::string(path);
  }
  return std::string(path.substr(0, separator));
}

}  // namespace fenwara::ui
