/*
 * Turns UTF-8 into UTF-16 code units and those into the bytes of either Jet version. Decoding is
 * strict, and the encoders work on the units it yields: Jet4 text takes the compressed or the
 * plain two-byte form, Jet3 text goes through a reverse code page table. No character is replaced
 * by a substitute; a text that cannot be represented gives nullopt as a whole.
 */
#include "jet_text.h"

#include <cstdint>
#include <unordered_map>

#include "text/cp1252.h"

namespace fenwara::jetwrite {
namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0u) == 0x80u;
}

// Code points from U+10000 up become a surrogate pair: U+1F600 leaves the offset 0xF600 and gives
// 0xD83D, 0xDE00.
void AppendCodePoint(std::u16string& out, char32_t code_point) {
  if (code_point < 0x10000) {
    out.push_back(static_cast<char16_t>(code_point));
    return;
  }
  const char32_t offset = code_point - 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
}

// Unicode characters of the code page; its five undefined byte values are left out, since
// readers decoding code page 1252 have no character for them.
const std::unordered_map<char16_t, std::uint8_t>& Cp1252Bytes() {
  // Built once, on the first call, and shared by later ones.
  static const std::unordered_map<char16_t, std::uint8_t> table = [] {
    std::unordered_map<char16_t, std::uint8_t> map;
    for (unsigned value = 0; value < 256; ++value) {
      const auto byte = static_cast<unsigned char>(value);
      const char32_t code_point = text::CodePointOfCp1252(byte);
      // In 0x80..0x9F a byte that maps to its own value counts as undefined; 0x80 maps to U+20AC
      // and is kept.
      const bool undefined = value >= 0x80 && value < 0xA0 && code_point == value;
      if (!undefined) {
        map.emplace(static_cast<char16_t>(code_point), byte);
      }
    }
    return map;
  }();
  return table;
}

}  // namespace

std::optional<std::u16string> Utf16FromUtf8(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 0;
    char32_t code_point = 0;
    if (lead < 0x80) {
      length = 1;
      code_point = lead;
    } else if ((lead & 0xE0u) == 0xC0u) {
      length = 2;
      code_point = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
      length = 3;
      code_point = lead & 0x0Fu;
    } else if ((lead & 0xF8u) == 0xF0u) {
      length = 4;
      code_point = lead & 0x07u;
    } else {
      // A stray continuation byte or a lead byte from 0xF8 up ends here.
      return std::nullopt;
    }
    // The whole sequence must lie within the text before its continuation bytes are read.
    if (i + length > utf8.size()) {
      return std::nullopt;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const auto byte = static_cast<unsigned char>(utf8[i + k]);
      if (!IsContinuation(byte)) {
        return std::nullopt;
      }
      code_point = (code_point << 6) | (byte & 0x3Fu);
    }
    // Smallest code point for each sequence length, which rejects overlong forms: C0 80 decodes to
    // 0, below the 0x80 needed for two bytes.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code_point < kSmallest[length] || code_point > 0x10FFFF ||
        (code_point >= 0xD800 && code_point <= 0xDFFF)) {
      return std::nullopt;
    }
    AppendCodePoint(out, code_point);
    i += length;
  }
  return out;
}

// The two marker bytes make the compressed form size + 2 bytes long against size * 2, so it pays
// only from three units on: 5 bytes instead of 6.
std::optional<Bytes> EncodeJet4Text(std::u16string_view text) {
  // The compressed form keeps one byte per character; a zero byte would switch its mode, so
  // it only serves texts whose characters all lie in 0x01..0xFF.
  bool compressible = text.size() > 2;
  for (char16_t unit : text) {
    if (unit == 0 || unit > 0xFF) {
      compressible = false;
      break;
    }
  }
  Bytes bytes;
  if (compressible) {
    bytes.reserve(text.size() + 2);
    bytes.push_back(0xFF);
    bytes.push_back(0xFE);
    for (char16_t unit : text) {
      bytes.push_back(static_cast<std::uint8_t>(unit));
    }
    return bytes;
  }
  // U+FEFF is above 0xFF, so a text starting with it is never compressible and always reaches this
  // test.
  if (!text.empty() && text.front() == kByteOrderMark) {
    return std::nullopt;
  }
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    AppendUint16(bytes, static_cast<std::uint16_t>(unit));
  }
  return bytes;
}

// Surrogates are not in the table, so a character beyond U+FFFF gives nullopt too.
std::optional<Bytes> EncodeJet3Text(std::u16string_view text) {
  const auto& table = Cp1252Bytes();
  Bytes bytes;
  bytes.reserve(text.size());
  for (char16_t unit : text) {
    const auto found = table.find(unit);
    if (found == table.end()) {
      return std::nullopt;
    }
    bytes.push_back(found->second);
  }
  return bytes;
}

}  // namespace fenwara::jetwrite
