#pragma once

#include <cstddef>
#include <string>

#include "textfile/file_kind.h"

namespace fenwara::textfile {

// A file opened for reading only, read in blocks: the communication check reads files of
// hundreds of megabytes without holding them.
class CInputFile {
 public:
  enum class OpenResult { Opened, Missing, Unreadable, NotRegular };

  CInputFile() = default;
  CInputFile(const CInputFile&) = delete;
  CInputFile& operator=(const CInputFile&) = delete;
  ~CInputFile();

  // Missing when no file of that name exists, Unreadable when one exists but cannot be opened,
  // NotRegular (see Kind()) for a folder, a FIFO, a device or a socket of that name: only
  // regular files are opened, so that nothing blocks or reads without end.
  OpenResult Open(const std::string& path);
  // What stood under the name when Open gave NotRegular.
  FileKind Kind() const { return m_kind; }
  // Fills up to `size` bytes; the count read, 0 at the end of the file, -1 when reading failed.
  long Read(char* buffer, std::size_t size);

  bool IsOpen() const { return m_fd >= 0; }

 private:
  void Close();

  int m_fd = -1;
  FileKind m_kind = FileKind::Missing;
};

}  // namespace fenwara::textfile
