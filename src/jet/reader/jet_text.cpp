/*
 * Brings each stored form of a text to code page 1252 and cuts it at the first NUL. Jet3 bytes are
 * only cut; other texts first become UTF-16 units, by way of Decompress when they carry the FF FE
 * mark, and are converted last.
 */
#include "jet/reader/jet_text.h"

#include <string_view>

#include "text/cp1252.h"

namespace fenwara::jet::reader {
namespace {

// Compressed texts alternate between runs of one-byte characters and runs of UTF-16 code
// units; a zero byte switches between the two, starting with one-byte characters.
std::u16string Decompress(const unsigned char* data, std::size_t size) {
  std::u16string units;
  // Enough for any input, as each unit takes at least one byte.
  units.reserve(size);
  bool compressed = true;
  std::size_t i = 0;
  while (i < size) {
    // Tested in both modes, at the start of a character: 41 00 3A 04 00 43 gives U+0041, U+043A,
    // U+0043.
    if (data[i] == 0) {
      compressed = !compressed;
      ++i;
    } else if (compressed) {
      units.push_back(static_cast<char16_t>(data[i]));
      ++i;
    } else if (i + 1 < size) {
      units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
      i += 2;
    } else {
      // Half a code unit at the end is dropped.
      break;
    }
  }
  return units;
}

std::u16string Utf16Units(const unsigned char* data, std::size_t size) {
  std::u16string units;
  units.reserve(size / 2);
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  return units;
}

std::string UpToNul(std::string text) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string::npos) {
    text.resize(nul);
  }
  return text;
}

}  // namespace

std::string DecodeStoredText(const unsigned char* data, std::size_t size, bool jet3) {
  if (jet3) {
    return UpToNul(std::string(reinterpret_cast<const char*>(data), size));
  }
  std::u16string units = size >= 2 && data[0] == 0xFF && data[1] == 0xFE
                             ? Decompress(data + 2, size - 2)
                             : Utf16Units(data, size);
  // Cut before the conversion, so nothing after the NUL is converted.
  const std::size_t nul = units.find(u'\0');
  if (nul != std::u16string::npos) {
    units.resize(nul);
  }
  return text::Cp1252FromUtf16(units);
}

}  // namespace fenwara::jet::reader
