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
// undefined, and lines written in UTF-8 (a typical editor accident).
class CRecordLines {
 public:
  // Tabs are the summary sheet's separators; in the record files they are faults.
  CRecordLines(CFileFaults& faults, bool tabsAllowed);

  // Opens the file of the folder named as the faults' file; a missing or unreadable file is
  // reported and gives false.
  bool Open(const std::string& folder);
  // The next line, false at the end of the file or after a read error (reported).
  bool Next(RecordLine& line);
  // Lines delivered so far.
  std::uint64_t Count() const { return m_count; }

 private:
  bool Refill();
  void CheckBytes(RecordLine& line);
  void CheckHighBytes(RecordLine& line, std::size_t firstHigh, bool undefinedSeen);

  CFileFaults& m_faults;
  bool m_tabsAllowed;
  textfile::CInputFile m_file;
  std::vector<char> m_buffer;
  std::size_t m_begin = 0;  // the unread bytes are m_buffer[m_begin, m_end)
  std::size_t m_end = 0;
  bool m_atEnd = false;
  std::uint64_t m_count = 0;
};

}  // namespace fenwara::check
