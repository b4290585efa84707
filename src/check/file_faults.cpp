/*
 * Collects the faults and notices of one file, each kind with its own count and its own capped
 * list, and turns either list into report lines. Adding appends in the order found; sorting by
 * position is done on a copy when the lines are asked for, so the stored order stays as it was.
 */
#include "check/file_faults.h"

#include <algorithm>

#include "check/check_texts.h"

namespace fenwara::check {

void CFileFaults::Add(std::uint64_t line, std::size_t column, std::string_view message) {
  ++m_count;
  // The cap keeps the first faults found, which need not be those with the lowest line numbers.
  if (m_listed.size() < kMaxListed) {
    m_listed.push_back({line, column, std::string(message)});
  }
}

void CFileFaults::AddFileFault(std::string_view message) {
  Add(0, 0, message);
}

void CFileFaults::AddNotice(std::uint64_t line, std::size_t column, std::string_view message) {
  ++m_noticeCount;
  if (m_notices.size() < kMaxListed) {
    m_notices.push_back({line, column, std::string(message)});
  }
}

std::vector<std::string> CFileFaults::ListedNotices() const {
  return LinesOf(m_notices, texts::NoticeLabel());
}

std::vector<std::string> CFileFaults::ListedLines() const {
  return LinesOf(m_listed, "");
}

std::vector<std::string> CFileFaults::LinesOf(const std::vector<Fault>& listed,
                                              std::string_view prefix) const {
  // Most faults are found line by line; a few (the end of a train, a missing day) only once
  // the following line has been read.
  std::vector<Fault> faults = listed;
  // Stable, so that faults at the same line and column stay in the order they were added.
  std::stable_sort(faults.begin(), faults.end(), [](const Fault& a, const Fault& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  std::vector<std::string> lines;
  lines.reserve(faults.size());
  for (const Fault& fault : faults) {
    std::string text = m_fileName;
    if (fault.line > 0) {
      text.append(":" + std::to_string(fault.line) + ":" + std::to_string(fault.column));
    }
    text.append(": ");
    text.append(prefix);
    text.append(fault.message);
    lines.push_back(std::move(text));
  }
  return lines;
}

}  // namespace fenwara::check
