#include "check/record_lines.h"

#include <cstring>

#include "check/check_texts.h"

namespace fenwara::check {
namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// Length of the well-formed UTF-8 sequence at `at` (2 to 4 bytes), or 0.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byteAt(at);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
    high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  if (at + length > text.size()) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byteAt(at + i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
      return 0;
    }
  }
  return length;
}

// Whether a well-formed UTF-8 sequence writes a Latin letter with a mark (U+00C0 to U+024F,
// not × and ÷): what a station name holds, unlike the symbols a code page 1252 pair can
// happen to form.
bool IsUtf8Letter(std::string_view sequence) {
  if (sequence.size() != 2) {
    return false;
  }
  const unsigned codePoint = (static_cast<unsigned char>(sequence[0]) & 0x1FU) << 6U |
                             (static_cast<unsigned char>(sequence[1]) & 0x3FU);
  return codePoint >= 0xC0 && codePoint <= 0x24F && codePoint != 0xD7 && codePoint != 0xF7;
}

// The UTF-8 sequences of a line from its first byte above 127: the line's length with each
// sequence one character, where its first sequence and its first letter with a mark stand, and
// whether every byte above 127 belongs to a sequence.
struct Utf8Scan {
  std::size_t characters = 0;
  std::size_t firstSequence = std::string_view::npos;
  std::size_t firstSequenceLength = 0;
  std::size_t firstLetter = std::string_view::npos;
  std::size_t firstLetterLength = 0;
  bool allUtf8 = true;
};

Utf8Scan ScanUtf8(std::string_view text, std::size_t firstHigh) {
  Utf8Scan scan;
  scan.characters = firstHigh;
  for (std::size_t i = firstHigh; i < text.size(); ++scan.characters) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    // Code page 1252 text fails here at its first accented letter.
    const std::size_t length = Utf8SequenceAt(text, i);
    if (length == 0) {
      scan.allUtf8 = false;
      ++i;
      continue;
    }
    if (scan.firstSequence == std::string_view::npos) {
      scan.firstSequence = i;
      scan.firstSequenceLength = length;
    }
    if (scan.firstLetter == std::string_view::npos && IsUtf8Letter(text.substr(i, length))) {
      scan.firstLetter = i;
      scan.firstLetterLength = length;
    }
    i += length;
  }
  return scan;
}

// Whether all eight bytes lie between 0x20 and 0x7E: no byte below 0x20, none above 0x7E.
bool OnlyPrintableAscii(std::uint64_t eight) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const std::uint64_t below = (eight - kOnes * 0x20) & ~eight & kHighBits;
  const std::uint64_t above = ((eight + kOnes * (127 - 0x7E)) | eight) & kHighBits;
  return (below | above) == 0;
}

bool IsUndefinedInCp1252(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

}  // namespace

CRecordLines::CRecordLines(CFileFaults& faults, bool tabsAllowed)
    : m_faults(faults), m_tabsAllowed(tabsAllowed) {}

bool CRecordLines::Open(const std::string& folder) {
  switch (m_file.Open(folder + "/" + m_faults.FileName())) {
    case textfile::CInputFile::OpenResult::Opened:
      m_buffer.resize(kBlockBytes);
      return true;
    case textfile::CInputFile::OpenResult::Missing:
      m_faults.SetMissing();
      m_faults.AddFileFault(texts::MissingFile());
      return false;
    case textfile::CInputFile::OpenResult::NotRegular:
      m_faults.AddFileFault(texts::NotARegularFile(m_file.Kind()));
      return false;
    case textfile::CInputFile::OpenResult::Unreadable:
      break;
  }
  m_faults.AddFileFault(texts::CannotOpen());
  return false;
}

bool CRecordLines::Refill() {
  // Keep the start of the line being read, then read behind it. The buffer never grows: a line
  // that would not fit is already known to be too long and is skipped.
  if (m_begin > 0) {
    std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
    m_end -= m_begin;
    m_begin = 0;
  }
  const long read = m_file.Read(m_buffer.data() + m_end, m_buffer.size() - m_end);
  if (read < 0) {
    m_faults.AddFileFault(texts::ReadErrorAfterLine(m_count));
    m_atEnd = true;
    m_begin = m_end = 0;  // what was read of the broken line is not worth judging
    return false;
  }
  if (read == 0) {
    m_atEnd = true;
    return false;
  }
  m_end += static_cast<std::size_t>(read);
  return true;
}

bool CRecordLines::Next(RecordLine& line) {
  for (;;) {
    const char* start = m_buffer.data() + m_begin;
    const void* feed = std::memchr(start, '\n', m_end - m_begin);
    if (feed != nullptr) {
      const char* stop = static_cast<const char*>(feed);
      m_begin = static_cast<std::size_t>(stop - m_buffer.data()) + 1;
      if (m_skipping) {
        m_skipping = false;  // the end of the line too long to read
        continue;
      }
      const bool carriageReturn = stop > start && stop[-1] == '\r';
      const auto length = static_cast<std::size_t>(stop - start) - (carriageReturn ? 1 : 0);
      line.number = ++m_count;
      if (length > kMaxLineBytes) {
        ReportTooLong(line.number);
        continue;
      }
      line.text = std::string_view(start, length);
      CheckBytes(line);
      if (!carriageReturn) {
        m_faults.Add(line.number, line.text.size() + 1,
                     [] { return texts::LineFeedWithoutCarriageReturn(); });
      }
      return true;
    }
    if (m_skipping) {
      m_begin = m_end;
    } else if (m_end - m_begin > kMaxLineBytes + 1) {  // + 1: room for its carriage return
      ReportTooLong(++m_count);
      m_skipping = true;
      m_begin = m_end;
    }
    if (!m_atEnd && Refill()) {
      continue;
    }
    return m_begin != m_end && TakeLastLine(line);
  }
}

bool CRecordLines::TakeLastLine(RecordLine& line) {
  // The last line has no line feed: the file was cut, or saved without the final line end.
  line.number = ++m_count;
  const bool carriageReturn = m_buffer[m_end - 1] == '\r';
  line.text =
      std::string_view(m_buffer.data() + m_begin, m_end - m_begin - (carriageReturn ? 1 : 0));
  m_begin = m_end;
  if (line.text.size() > kMaxLineBytes) {
    ReportTooLong(line.number);
    return false;
  }
  CheckBytes(line);
  m_faults.Add(line.number, line.text.size() + 1,
               [&] { return texts::LastLineWithoutLineFeed(carriageReturn); });
  return true;
}

void CRecordLines::ReportTooLong(std::uint64_t lineNumber) {
  m_faults.Add(lineNumber, kMaxLineBytes + 1, [] { return texts::LineTooLong(kMaxLineBytes); });
}

void CRecordLines::CheckBytes(RecordLine& line) {
  line.characters = line.text.size();
  line.bytesSound = true;
  std::size_t firstHigh = std::string_view::npos;
  bool undefinedSeen = false;
  std::size_t firstControl = 0;
  std::size_t controls = 0;
  const char* bytes = line.text.data();
  const std::size_t size = line.text.size();
  for (std::size_t word = 0; word < size; word += 8) {
    // Most lines are printable ASCII: eight bytes at a time until a word holds anything else.
    if (word + 8 <= size) {
      std::uint64_t eight;
      std::memcpy(&eight, bytes + word, 8);
      if (OnlyPrintableAscii(eight)) {
        continue;
      }
    }
    const std::size_t stop = word + 8 < size ? word + 8 : size;
    for (std::size_t i = word; i < stop; ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte >= 0x20 && byte < 0x7F) {
        continue;
      }
      if (byte >= 0x80) {
        if (firstHigh == std::string_view::npos) {
          firstHigh = i;
        }
        undefinedSeen = undefinedSeen || IsUndefinedInCp1252(byte);
        continue;
      }
      if (byte == '\t' && m_tabsAllowed) {
        continue;
      }
      if (controls++ == 0) {
        firstControl = i;
      }
    }
  }
  if (controls > 0) {
    line.bytesSound = false;
    const auto first = static_cast<unsigned char>(bytes[firstControl]);
    m_faults.Add(line.number, firstControl + 1,
                 [&] { return texts::ControlCharacters(first, controls); });
  }
  if (firstHigh != std::string_view::npos) {
    CheckHighBytes(line, firstHigh, undefinedSeen);
  }
}

void CRecordLines::CheckHighBytes(RecordLine& line, std::size_t firstHigh, bool undefinedSeen) {
  // A line whose every byte above 127 belongs to a well-formed UTF-8 sequence was written in
  // UTF-8: code page 1252 text almost never looks like that (an "è" followed by a letter or a
  // space is not UTF-8). A line with a UTF-8 letter beside bytes that are no UTF-8 had a part
  // rewritten in UTF-8 (one name changed with an editor or sed in a UTF-8 terminal).
  const Utf8Scan scan = ScanUtf8(line.text, firstHigh);
  if (scan.allUtf8 || scan.firstLetter != std::string_view::npos) {
    const std::size_t at = scan.allUtf8 ? scan.firstSequence : scan.firstLetter;
    const std::size_t length = scan.allUtf8 ? scan.firstSequenceLength : scan.firstLetterLength;
    // Counted as the editor meant them, a sequence as one character: the record's length is
    // then judged as it was before the damage.
    line.characters = scan.characters;
    line.bytesSound = false;
    m_faults.Add(line.number, at + 1, [&] {
      const std::string_view sequence = line.text.substr(at, length);
      return scan.allUtf8 ? texts::LineInUtf8(sequence) : texts::LineInMixedEncodings(sequence);
    });
    return;
  }
  if (undefinedSeen) {
    CheckUndefinedBytes(line, firstHigh);
  }
}

void CRecordLines::CheckUndefinedBytes(RecordLine& line, std::size_t firstHigh) {
  std::size_t firstUndefined = 0;
  std::size_t undefined = 0;
  for (std::size_t i = firstHigh; i < line.text.size(); ++i) {
    if (IsUndefinedInCp1252(static_cast<unsigned char>(line.text[i])) && undefined++ == 0) {
      firstUndefined = i;
    }
  }
  line.bytesSound = false;
  m_faults.Add(line.number, firstUndefined + 1, [&] {
    return texts::UndefinedBytes(static_cast<unsigned char>(line.text[firstUndefined]), undefined);
  });
}

}  // namespace fenwara::check
