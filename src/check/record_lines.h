#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/file_faults.h"
#include "textfile/input_file.h"

namespace fenwara::check {

// One line of a communication file, without its line end.
struct RecordLine {
  std::string_view text;
  std::uint64_t number = 0;  // 1-based
  // Its length in characters: a UTF-8 sequence of a line written in UTF-8 counts as one.
  std::size_t characters = 0;
  // False when the line holds a control character, an undefined byte or UTF-8 text; its fields
  // are then not worth checking one by one.
  bool bytesSound = true;
};

// Streams the lines of one file and reports what is wrong with them as lines of a code page
// 1252 text with CR LF line ends: a line feed without its carriage return, a carriage return
// alone, a last line without CR LF, control characters, the five bytes the code page leaves
// undefined, and lines written in UTF-8 (a typical editor accident). Faults of the bytes are
// counted per line, not per byte: a file of binary rubbish costs one fault per line.
class CRecordLines {
 public:
  // The longest line read: far above any record the layouts allow (the longest is a few hundred
  // characters); a longer line is one fault and is skipped up to its line end, so that reading
  // holds one block and this much of a line whatever the file.
  static constexpr std::size_t kMaxLineBytes = std::size_t{64} * 1024;
  // Tabs are the summary sheet's separators; in the record files they are faults.
  CRecordLines(CFileFaults& faults, bool tabsAllowed);

  // Opens the file of the folder named as the faults' file; a missing or unreadable file, or a
  // folder, FIFO, device or socket of that name, is reported and gives false.
  bool Open(const std::string& folder);
  // The next line, false at the end of the file or after a read error (reported).
  bool Next(RecordLine& line);
  // Lines delivered so far.
  std::uint64_t Count() const { return m_count; }

 private:
  bool Refill();
  void ReportTooLong(std::uint64_t lineNumber);
  void CheckBytes(RecordLine& line);
  bool TakeLastLine(RecordLine& line);
  void CheckHighBytes(RecordLine& line, std::size_t firstHigh, bool undefinedSeen);
  void CheckUndefinedBytes(RecordLine& line, std::size_t firstHigh);

  CFileFaults& m_faults;
  bool m_tabsAllowed;
  textfile::CInputFile m_file;
  std::vector<char> m_buffer;
  std::size_t m_begin = 0;  // the unread bytes are m_buffer[m_begin, m_end)
  std::size_t m_end = 0;
  bool m_atEnd = false;
  bool m_skipping = false;  // inside a line longer than kMaxLineBytes, up to its line feed
  std::uint64_t m_count = 0;
};

}  // namespace fenwara::check
