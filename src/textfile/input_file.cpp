#include "textfile/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace fenwara::textfile {

CInputFile::~CInputFile() {
  if (IsOpen()) {
    ::close(m_fd);
  }
}

CInputFile::OpenResult CInputFile::Open(const std::string& path) {
  if (IsOpen()) {
    ::close(m_fd);
    m_fd = -1;
  }
  do {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (m_fd < 0 && errno == EINTR);
  if (m_fd < 0) {
    return errno == ENOENT || errno == ENOTDIR ? OpenResult::Missing : OpenResult::Unreadable;
  }
  // The file is read once from start to end.
  ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return OpenResult::Opened;
}

long CInputFile::Read(char* buffer, std::size_t size) {
  if (!IsOpen()) {
    return -1;
  }
  for (;;) {
    const ssize_t n = ::read(m_fd, buffer, size);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    return n < 0 ? -1 : static_cast<long>(n);
  }
}

}  // namespace fenwara::textfile
