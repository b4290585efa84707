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
// A value of a train wider than its field in the file's record layout.
std::string FieldDoesNotFit(std::string_view fileName, int trainNumber, std::string_view field);

}  // namespace fenwara::output::texts
