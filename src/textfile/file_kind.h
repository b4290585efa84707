#pragma once

#include <functional>
#include <string>
#include <string_view>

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

// Whether files can be made in the folder: it is a folder this process may write and search, or
// it is missing and the nearest folder above it that is there is one (where it can be made).
bool CanMakeFilesIn(const std::string& folder);

// Calls `visit` with each name in a folder (not "." and ".."), in the order the file system
// gives them, holding none of them; false when the folder cannot be read.
bool ForEachEntry(const std::string& folder, const std::function<void(std::string_view)>& visit);

}  // namespace fenwara::textfile
