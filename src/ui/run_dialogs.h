#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fenwara::ui {

// The common file dialogs, with the fields of the Windows dialogs they stand for.
struct FileDialogRequest {
  std::string title;
  // Windows filter syntax: "Label|pattern|Label|pattern||".
  std::string filter;
  std::string defaultExtension;
  std::string initialFileName;
  std::uint32_t flags = 0;  // OFN_* values
  bool promptOnOverwrite = false;
  bool promptOnCreate = false;
};

inline constexpr std::uint32_t kOfnHideReadOnly = 0x00000004;
inline constexpr std::uint32_t kOfnOverwritePrompt = 0x00000002;
inline constexpr std::uint32_t kOfnPathMustExist = 0x00000800;
inline constexpr std::uint32_t kOfnFileMustExist = 0x00001000;
inline constexpr std::uint32_t kOfnCreatePrompt = 0x00002000;
inline constexpr std::uint32_t kOfnLongNames = 0x00200000;

// The open dialog in which the operator picks the TAVIR database.
FileDialogRequest SourceDialog();

// The save dialog in which the operator points at the output folder.
FileDialogRequest OutputFolderDialog();

// The folder of the path chosen in that dialog: everything before its last separator, or the
// whole path when it has none. The name typed there only points at the folder.
std::string FolderOfChosenPath(std::string_view path);

}  // namespace fenwara::ui
