/*
 * Sorts paths into kinds by their stat mode, lists folders, and tells whether files could be made
 * in a folder by climbing from it to the nearest ancestor that exists.
 */
#include "textfile/file_kind.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fenwara::textfile {

FileKind KindOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    // ENOTDIR means a parent in the path is not a folder, so nothing can stand under that name; a
    // dangling link also ends up as Missing.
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

bool ForEachEntry(const std::string& folder, const std::function<void(std::string_view)>& visit) {
  DIR* entries = ::opendir(folder.c_str());
  if (entries == nullptr) {
    return false;
  }
  // A null from readdir means either the end or an error, and only errno tells them apart. It is
  // cleared again after each visit, which may have set it.
  errno = 0;
  while (const dirent* entry = ::readdir(entries)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      visit(entry->d_name);
    }
    errno = 0;
  }
  const bool complete = errno == 0;
  ::closedir(entries);
  return complete;
}

bool CanMakeFilesIn(const std::string& folder) {
  std::string path = folder.empty() ? "." : folder;
  for (;;) {
    switch (KindOf(path)) {
      case FileKind::Directory:
        return ::access(path.c_str(), W_OK | X_OK) == 0;
      case FileKind::Missing:
        break;
      default:
        return false;
    }
    // Trailing slashes go first, or the cut would only drop the slash: "out/new/" becomes
    // "out/new", then "out", then ".", while "/new" ends at "/".
    while (path.size() > 1 && path.back() == '/') {
      path.pop_back();
    }
    const std::size_t slash = path.rfind('/');
    path = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  }
}

}  // namespace fenwara::textfile
