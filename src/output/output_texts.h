#pragma once

#include <string>
#include <string_view>

// The generation's own texts, as code page 1252 bytes.
namespace fenwara::output::texts {

std::string FolderDialogTitle();
std::string FolderDialogFilter();
std::string NumberChangeWarning();
// "Generazione " and the file name.
std::string WriterStatus(std::string_view fileName);
// The writers' failure messages; the path is a native path and is converted for the message.
std::string CannotCreate(std::string_view path);
std::string WriteFailed(std::string_view path);

}  // namespace fenwara::output::texts
