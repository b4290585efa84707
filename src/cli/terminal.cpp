/*
 * Writes text to a stream in UTF-8 or code page 1252, as fixed at construction. Program text comes
 * in as 1252 and the converter's own text as UTF-8, so each has its own entry, and both end in
 * Write. A failed write or flush sets a flag that nothing here clears, so one look after the last
 * Flush covers the whole output.
 */
#include "cli/terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>

#include "text/cp1252.h"

namespace fenwara::cli {

CTerminal::CTerminal(std::FILE* stream, bool isTerminal, bool utf8, int columns)
    : m_stream(stream), m_isTerminal(isTerminal), m_utf8(utf8), m_columns(columns) {}

int CTerminal::Columns() const {
  constexpr int kUnknownWidth = 80;
  if (m_columns > 0) {
    return m_columns;
  }
  winsize size{};
  // The call can succeed and still report 0 columns, which also falls back to 80.
  if (m_isTerminal && ioctl(fileno(m_stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
    return size.ws_col;
  }
  return kUnknownWidth;
}

bool StandardErrorIsTerminal() {
  return isatty(fileno(stderr)) == 1;
}

bool LocaleWantsUtf8() {
  // Until this call the program runs in the C locale, and nl_langinfo would not report the user's
  // character set.
  std::setlocale(LC_CTYPE, "");
  const std::string_view codeset = nl_langinfo(CODESET);
  // Single-byte Western code sets take the bytes nearly as they are; anything else, including
  // the plain C locale, gets UTF-8, which every current terminal shows.
  const bool latin = codeset.find("8859-1") != std::string_view::npos ||
                     codeset.find("8859-15") != std::string_view::npos ||
                     codeset.find("1252") != std::string_view::npos;
  return !latin;
}

std::string CTerminal::FromProgramText(std::string_view cp1252) const {
  return m_utf8 ? text::Utf8FromCp1252(cp1252) : std::string(cp1252);
}

void CTerminal::WriteProgramText(std::string_view cp1252) {
  Write(FromProgramText(cp1252));
}

void CTerminal::WriteOwnText(std::string_view utf8) {
  Write(m_utf8 ? std::string(utf8) : text::Cp1252FromUtf8(utf8));
}

void CTerminal::Write(const std::string& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), m_stream) != bytes.size()) {
    m_failed = true;
  }
}

void CTerminal::Flush() {
  // ferror also catches an error an earlier write left on the stream, even when this fflush
  // succeeds.
  if (std::fflush(m_stream) != 0 || std::ferror(m_stream) != 0) {
    m_failed = true;
  }
}

}  // namespace fenwara::cli
