#pragma once

#include <cstddef>

#include "jet/wire_format.h"

namespace fenwara::jet::reader {

// Messages to the engine over the pipe handed to the reader. Rows are gathered into large
// writes; Progress marks, sent while pages are being read, keep the engine's watchdog quiet.
class COutputChannel {
 public:
  explicit COutputChannel(int fd) : m_fd(fd) {}

  wire::CMessageWriter& Messages() { return m_writer; }
  // Flushes once enough has gathered.
  void MaybeFlush();
  void PagesRead(std::size_t pages);
  void Flush();
  [[noreturn]] void Fail(wire::FailureKind kind);
  // A Damaged failure that says what is wrong.
  [[noreturn]] void FailDamaged(wire::DamageReport report);
  void Finish();

 private:
  int m_fd;
  wire::CMessageWriter m_writer;
  std::size_t m_pagesSinceMark = 0;
};

}  // namespace fenwara::jet::reader
