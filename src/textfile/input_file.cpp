#include "textfile/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fenwara::textfile {
CInputFile::~CInputFile() {
  Close();
}

void CInputFile::Close() {
  if (IsOpen()) {
    ::close(m_fd);
    m_fd = -1;
  }
}

CInputFile::OpenResult CInputFile::Open(const std::string& path) {
  Close();
  // Looked at before opening: opening a device can act on it, opening a FIFO waits for a
  // writer.
  m_kind = KindOf(path);
  if (m_kind == FileKind::Missing) {
    return OpenResult::Missing;
  }
  if (m_kind == FileKind::Inaccessible) {
    return OpenResult::Unreadable;
  }
  if (m_kind != FileKind::Regular) {
    return OpenResult::NotRegular;
  }
  // Non-blocking and looked at again once open: the name may have been replaced in between.
  do {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (m_fd < 0 && errno == EINTR);
  if (m_fd < 0) {
    return errno == ENOENT || errno == ENOTDIR ? OpenResult::Missing : OpenResult::Unreadable;
  }
  struct stat status {};
  if (::fstat(m_fd, &status) != 0) {
    Close();
    return OpenResult::Unreadable;
  }
  m_kind = KindOfMode(status.st_mode);
  if (m_kind != FileKind::Regular) {
    Close();
    return OpenResult::NotRegular;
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
