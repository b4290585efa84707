#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fenwara::check {

// The faults found in one file of the communication. Every fault is counted; the first
// kMaxListed found are kept for the report, so that a file saved wrongly as a whole (hundreds
// of thousands of lines with the same fault) cannot bury the others.
class CFileFaults {
 public:
  static constexpr std::size_t kMaxListed = 100;

  explicit CFileFaults(std::string fileName) : m_fileName(std::move(fileName)) {}

  const std::string& FileName() const { return m_fileName; }

  // A fault at a line and a 1-based column; the message is code page 1252 text.
  void Add(std::uint64_t line, std::size_t column, std::string_view message);
  // The same, with the message built only while faults are still being listed: a file with a
  // fault on each of millions of lines then costs a count per line, not a text.
  template <std::invocable MakeMessage>
  void Add(std::uint64_t line, std::size_t column, const MakeMessage& makeMessage) {
    if (m_listed.size() < kMaxListed) {
      Add(line, column, std::string_view(makeMessage()));
    } else {
      ++m_count;
    }
  }
  // A fault of the whole file (missing, unreadable), told without a line.
  void AddFileFault(std::string_view message);

  // A notice: something worth a look that is no fault (not counted in Count()).
  void AddNotice(std::uint64_t line, std::size_t column, std::string_view message);
  std::uint64_t NoticeCount() const { return m_noticeCount; }
  // The first kMaxListed notices as "FILE:LINE:COLUMN: avviso: message", by line.
  std::vector<std::string> ListedNotices() const;

  std::uint64_t Count() const { return m_count; }
  // The kept faults as report lines "FILE:LINE:COLUMN: message", by line and column.
  std::vector<std::string> ListedLines() const;

  void SetLinesRead(std::uint64_t lines) { m_linesRead = lines; }
  std::uint64_t LinesRead() const { return m_linesRead; }
  void SetMissing() { m_missing = true; }
  bool Missing() const { return m_missing; }

 private:
  struct Fault {
    std::uint64_t line = 0;  // 0 for a fault of the whole file
    std::size_t column = 0;
    std::string message;
  };

  std::vector<std::string> LinesOf(const std::vector<Fault>& listed, std::string_view prefix) const;

  std::string m_fileName;
  std::uint64_t m_count = 0;
  std::uint64_t m_linesRead = 0;
  bool m_missing = false;
  std::vector<Fault> m_listed;
  std::uint64_t m_noticeCount = 0;
  std::vector<Fault> m_notices;
};

}  // namespace fenwara::check
