#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "textfile/file_failure.h"

namespace fenwara::textfile {

// A text file written the way the Quorvex files must look on every platform: every line feed
// becomes CR LF, every other byte (code page 1252 text) goes out unchanged. Output is gathered
// in a large buffer so that a communication of hundreds of megabytes costs few system calls.
//
// Each operation reports failure by returning false, and keeps why (see Failure and
// file_failure.h). After a failed write nothing more is written; Close still releases the file.
class COutputTextFile {
 public:
  static constexpr std::size_t kDefaultBufferBytes = std::size_t{1} << 20;

  explicit COutputTextFile(std::size_t bufferBytes = kDefaultBufferBytes);
  COutputTextFile(const COutputTextFile&) = delete;
  COutputTextFile& operator=(const COutputTextFile&) = delete;
  // Closes a file still open, without telling anyone about a failure: callers that care call
  // Close themselves.
  ~COutputTextFile();

  // Creates the file for writing, truncating one of that name.
  bool Create(const std::string& path);
  // Writes to a file already open for writing, and closes it in the end. The path, when given,
  // only names the file in its failures.
  void Adopt(int fd, std::string path = {});
  // Queues the text; false when a block that had to go to the file could not be written.
  bool Write(std::string_view text);
  // Queues text whose lines end in CR LF already (and that holds no other line feed), as Write
  // would queue the same lines ending in line feeds, only without looking for them.
  bool WriteWithLineEnds(std::string_view text);
  // Writes out what is still queued and closes the file; false when either failed or when an
  // earlier write had failed.
  bool Close();

  bool IsOpen() const { return m_fd >= 0; }
  // How many more bytes the buffer holds before it goes to the file.
  std::size_t RoomBeforeFlush() const {
    return m_bufferBytes > m_buffer.size() ? m_bufferBytes - m_buffer.size() : 0;
  }
  // The first failure since the file was created or adopted, if any.
  const std::optional<FileFailure>& Failure() const { return m_failure; }

 private:
  bool FlushBuffer();
  void Fail(int error);

  int m_fd = -1;
  std::string m_path;
  std::optional<FileFailure> m_failure;
  bool m_failed = false;
  std::size_t m_bufferBytes;
  std::string m_buffer;
};

}  // namespace fenwara::textfile
