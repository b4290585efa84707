#pragma once

#include <string>

namespace fenwara::check {

// What the path given as the communication's folder is: only a folder can be checked.
enum class FolderState { Folder, Missing, Inaccessible, File, NotAFolder };

FolderState StateOfFolder(const std::string& folder);

}  // namespace fenwara::check
