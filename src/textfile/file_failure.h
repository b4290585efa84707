#pragma once

#include <optional>
#include <string>

namespace fenwara::textfile {

// Why a file operation failed: the errno the system gave (0 when it gave none), and the path
// the operation was on when known.
struct FileFailure {
  int error = 0;
  std::string path;
};

// Every failure of this layer is kept, per thread, until taken: the writers that use the files
// tell the operator only that a file failed, and a caller that also tells why takes it here
// right after, as it would read errno.
void KeepFailure(FileFailure failure);
// The last failure kept on this thread, forgotten once taken.
std::optional<FileFailure> TakeLastFailure();

}  // namespace fenwara::textfile
