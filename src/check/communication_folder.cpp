#include "check/communication_folder.h"

#include "textfile/file_kind.h"

namespace fenwara::check {

FolderState StateOfFolder(const std::string& folder) {
  switch (textfile::KindOf(folder)) {
    case textfile::FileKind::Directory:
      return FolderState::Folder;
    case textfile::FileKind::Missing:
      return FolderState::Missing;
    case textfile::FileKind::Inaccessible:
      return FolderState::Inaccessible;
    case textfile::FileKind::Regular:
      return FolderState::File;
    default:
      return FolderState::NotAFolder;
  }
}

}  // namespace fenwara::check
