#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fenwara::textfile {

// What a name in the file system stands for, symbolic links followed.
enum class FileKind {
  Missing,
  Regular,
  Directory,
  Fifo,
  CharacterDevice,
  BlockDevice,
  Socket,
  Other,
  Inaccessible  // it exists, but its kind cannot be known (no permission on the way)
};

FileKind KindOf(const std::string& path);
// The kind a stat mode (st_mode) tells.
FileKind KindOfMode(unsigned int mode);

// The names in a folder (without "." and ".."), in the order the file system gives them: the
// first `limit` kept, all counted, so that a folder of millions of entries costs no memory.
struct FolderEntries {
  bool readable = false;
  std::vector<std::string> names;
  std::uint64_t count = 0;
};

FolderEntries ListFolder(const std::string& path, std::size_t limit);

}  // namespace fenwara::textfile
