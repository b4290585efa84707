#include "textfile/file_kind.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace fenwara::textfile {

FileKind KindOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Inaccessible;
  }
  return KindOfMode(status.st_mode);
}

FileKind KindOfMode(unsigned int mode) {
  switch (mode & S_IFMT) {
    case S_IFREG:
      return FileKind::Regular;
    case S_IFDIR:
      return FileKind::Directory;
    case S_IFIFO:
      return FileKind::Fifo;
    case S_IFCHR:
      return FileKind::CharacterDevice;
    case S_IFBLK:
      return FileKind::BlockDevice;
    case S_IFSOCK:
      return FileKind::Socket;
    default:
      return FileKind::Other;
  }
}

FolderEntries ListFolder(const std::string& path, std::size_t limit) {
  FolderEntries entries;
  DIR* folder = ::opendir(path.c_str());
  if (folder == nullptr) {
    return entries;
  }
  entries.readable = true;
  errno = 0;
  while (const dirent* entry = ::readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
      continue;
    }
    ++entries.count;
    if (entries.names.size() < limit) {
      entries.names.emplace_back(entry->d_name);
    }
  }
  entries.readable = errno == 0;
  ::closedir(folder);
  return entries;
}

}  // namespace fenwara::textfile
