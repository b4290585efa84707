#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace fenwara::cli {

// The beginning of every message line on standard error: the program's name and what the message
// means for the run. An error makes it fail (exit 1 or 2), a warning is worth knowing on a run
// that ends well, and information is everything else; only information yields to --quiet.
inline constexpr const char* kErrorLabel = "fenwara-cli: errore:";
inline constexpr const char* kWarningLabel = "fenwara-cli: attenzione:";
inline constexpr const char* kInformationLabel = "fenwara-cli: informazione:";

// Standard error as the batch converter uses it: the program's code page 1252 texts converted
// to the terminal's encoding, and a progress bar redrawn in place when it is a terminal.
class CTerminal {
 public:
  // `columns`: the terminal's width when known to the caller; 0 asks the terminal itself.
  CTerminal(std::FILE* stream, bool isTerminal, bool utf8, int columns = 0);

  bool IsTerminal() const { return m_isTerminal; }
  // The terminal's width in columns, asked anew each time (the window may have been resized);
  // 80 when it cannot be known.
  int Columns() const;
  bool Utf8() const { return m_utf8; }

  // Writes program text (code page 1252) converted to the terminal's encoding.
  void WriteProgramText(std::string_view cp1252);
  // Writes the converter's own text (UTF-8) converted to the terminal's encoding.
  void WriteOwnText(std::string_view utf8);
  // Writes text already in the terminal's encoding.
  void WriteEncoded(const std::string& bytes) { Write(bytes); }
  void Flush();
  // Whether a write or a flush failed (a full disk, a closed pipe): what was meant to reach the
  // reader did not, whole.
  bool Failed() const { return m_failed; }

  std::string FromProgramText(std::string_view cp1252) const;

 private:
  void Write(const std::string& bytes);

  std::FILE* m_stream;
  bool m_isTerminal;
  bool m_utf8;
  int m_columns;
  bool m_failed = false;
};

bool StandardErrorIsTerminal();
// Whether the locale's character set asks for UTF-8 rather than a Western single-byte set.
bool LocaleWantsUtf8();

}  // namespace fenwara::cli
