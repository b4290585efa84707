/*
 * Gathers text in a buffer and hands it to a descriptor, either opened here or adopted, in blocks
 * of about the buffer's size. Both write methods fill the buffer up to its limit, flush and go on
 * with the rest. The first failed flush sets a flag that stops later writes until another file is
 * created or adopted, and Close flushes what remains.
 */
#include "textfile/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace fenwara::textfile {

// With a limit of 0 there would never be room, and the write loops would not advance.
COutputTextFile::COutputTextFile(std::size_t bufferBytes)
    : m_bufferBytes(bufferBytes == 0 ? 1 : bufferBytes) {}

COutputTextFile::~COutputTextFile() {
  if (IsOpen()) {
    Close();
  }
}

bool COutputTextFile::Create(const std::string& path) {
  if (IsOpen()) {
    Close();
  }
  // Reset only after the old file is closed, so that its failure is not taken for the new one's.
  m_failed = false;
  m_failure.reset();
  m_path = path;
  m_buffer.clear();
  do {
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (m_fd < 0 && errno == EINTR);
  if (m_fd < 0) {
    Fail(errno);
    return false;
  }
  // Two bytes beyond the limit, since a CR LF pair may be added to a buffer that is just full.
  m_buffer.reserve(m_bufferBytes + 2);
  return true;
}

void COutputTextFile::Adopt(int fd, std::string path) {
  if (IsOpen()) {
    Close();
  }
  m_failed = false;
  m_failure.reset();
  m_path = std::move(path);
  m_buffer.clear();
  m_fd = fd;
  m_buffer.reserve(m_bufferBytes + 2);
}

bool COutputTextFile::Write(std::string_view text) {
  if (!IsOpen() || m_failed) {
    return false;
  }
  while (!text.empty()) {
    const void* feed = std::memchr(text.data(), '\n', text.size());
    const std::size_t plain =
        feed == nullptr ? text.size()
                        : static_cast<std::size_t>(static_cast<const char*>(feed) - text.data());
    const std::size_t take = std::min(plain, RoomBeforeFlush());
    m_buffer.append(text.data(), take);
    text.remove_prefix(take);
    // The line end goes in only once all the text before it has: with a limit of 4, "abcdef\n"
    // flushes "abcd", then "ef" with CR LF.
    if (take == plain && feed != nullptr) {
      m_buffer.append("\r\n");
      text.remove_prefix(1);
    }
    if (m_buffer.size() >= m_bufferBytes && !FlushBuffer()) {
      return false;
    }
  }
  return true;
}

bool COutputTextFile::WriteWithLineEnds(std::string_view text) {
  if (!IsOpen() || m_failed) {
    return false;
  }
  while (!text.empty()) {
    const std::size_t take = std::min(text.size(), RoomBeforeFlush());
    m_buffer.append(text.data(), take);
    text.remove_prefix(take);
    if (m_buffer.size() >= m_bufferBytes && !FlushBuffer()) {
      return false;
    }
  }
  return true;
}

bool COutputTextFile::Close() {
  if (!IsOpen()) {
    return false;
  }
  bool ok = !m_failed && FlushBuffer();
  // Never retried: the descriptor is released even when close reports an error.
  if (::close(m_fd) != 0 && ok) {
    Fail(errno);
    ok = false;
  }
  m_fd = -1;
  m_buffer.clear();
  m_buffer.shrink_to_fit();
  return ok;
}

bool COutputTextFile::FlushBuffer() {
  std::size_t written = 0;
  while (written < m_buffer.size()) {
    // A write may take only part of the block, so the next one starts after the bytes already
    // written.
    const ssize_t n = ::write(m_fd, m_buffer.data() + written, m_buffer.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      // A write that takes nothing gives no errno: the failure says so with 0.
      Fail(n < 0 ? errno : 0);
      m_failed = true;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  m_buffer.clear();
  return true;
}

void COutputTextFile::Fail(int error) {
  // The first failure stays with the file, while the thread's slot gets the latest.
  if (!m_failure) {
    m_failure = FileFailure{error, m_path};
  }
  KeepFailure({error, m_path});
}

}  // namespace fenwara::textfile
