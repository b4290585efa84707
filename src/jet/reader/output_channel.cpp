#include "jet/reader/output_channel.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace fenwara::jet::reader {
namespace {

constexpr std::size_t kFlushBytes = 64 * 1024;
constexpr std::size_t kPagesPerMark = 32;

}  // namespace

void COutputChannel::MaybeFlush() {
  if (m_writer.Buffer().size() >= kFlushBytes) {
    Flush();
  }
}

void COutputChannel::PagesRead(std::size_t pages) {
  m_pagesSinceMark += pages;
  // Pages of a long memo are read in the middle of its row: the mark waits for the row's end.
  if (m_pagesSinceMark >= kPagesPerMark && !m_writer.InMessage()) {
    m_pagesSinceMark = 0;
    m_writer.Begin(wire::MessageKind::Progress);
    m_writer.End();
    Flush();
  }
}

void COutputChannel::Flush() {
  std::string& buffer = m_writer.Buffer();
  std::size_t written = 0;
  while (written < buffer.size()) {
    const ssize_t n = ::write(m_fd, buffer.data() + written, buffer.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      // The engine is gone; nobody is left to read anything.
      std::_Exit(2);
    }
    written += static_cast<std::size_t>(n);
  }
  buffer.clear();
}

void COutputChannel::Fail(wire::FailureKind kind) {
  // A row given up half-way must not reach the engine as a message.
  m_writer.DropUnfinished();
  m_writer.Begin(wire::MessageKind::Failure);
  m_writer.Put(static_cast<std::uint8_t>(kind));
  m_writer.End();
  Flush();
  std::_Exit(1);
}

void COutputChannel::FailDamaged(wire::DamageReport report) {
  m_writer.DropUnfinished();
  m_writer.Begin(wire::MessageKind::Failure);
  m_writer.Put(static_cast<std::uint8_t>(wire::FailureKind::Damaged));
  m_writer.Put(static_cast<std::uint8_t>(report.damage));
  m_writer.Put(report.first);
  m_writer.Put(report.second);
  m_writer.PutText(report.table);
  m_writer.End();
  Flush();
  std::_Exit(1);
}

void COutputChannel::Finish() {
  m_writer.Begin(wire::MessageKind::End);
  m_writer.End();
  Flush();
}

}  // namespace fenwara::jet::reader
