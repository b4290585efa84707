#pragma once

#include <cstddef>
#include <string>

namespace fenwara::textfile {

// A file opened for reading only, read in blocks: the communication check reads files of
// hundreds of megabytes without holding them.
class CInputFile {
 public:
  enum class OpenResult { Opened, Missing, Unreadable };

  CInputFile() = default;
  CInputFile(const CInputFile&) = delete;
  CInputFile& operator=(const CInputFile&) = delete;
  ~CInputFile();

  // Missing when no file of that name exists, Unreadable when one exists but cannot be opened.
  OpenResult Open(const std::string& path);
  // Fills up to `size` bytes; the count read, 0 at the end of the file, -1 when reading failed
  // (a folder in place of the file, an I/O error).
  long Read(char* buffer, std::size_t size);

  bool IsOpen() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

}  // namespace fenwara::textfile
