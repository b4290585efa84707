/*
 * Converts text between code page 1252 and Unicode, and compares code page texts without regard to
 * case. Both directions share one table for bytes 0x80 to 0x9F, read by index one way and searched
 * the other. What the code page cannot hold, or what is malformed, becomes '?' instead of an
 * error. Case folding works byte by byte through a table built at compile time, which the
 * comparison and FoldCaseCp1252 share.
 */
#include "text/cp1252.h"

#include <array>

namespace fenwara::text {
namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Code points 0x80 to 0x9F are not passed straight through but looked up: 0x20AC is found at index
// 0 and gives byte 0x80, 0x81 stands for itself, and 0x80 is not in the table and gives '?'.
char ByteOfCodePoint(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    return static_cast<char>(static_cast<unsigned char>(cp));
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) {
      return static_cast<char>(static_cast<unsigned char>(0x80 + i));
    }
  }
  return '?';
}

// Three bytes are the longest form needed, as the largest code point in the table is 0x2122. For
// example, 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

char32_t CodePointOfCp1252(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    return kHighControls[byte - 0x80u];
  }
  return byte;
}

std::string Cp1252FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      length = 1;
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      cp = lead & 0x07u;
    }
    // Length 0 means a byte that cannot start a character, such as a stray continuation byte. The
    // size check comes before the loop so that a sequence cut off at the end is not read past it.
    bool valid = length != 0 && i + length <= utf8.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3Fu);
    }
    if (!valid) {
      out.push_back('?');
      ++i;
      continue;
    }
    out.push_back(ByteOfCodePoint(cp));
    i += length;
  }
  return out;
}

std::string Cp1252FromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (unit >= 0xD800 && unit <= 0xDFFF) {
      // A surrogate pair is always outside the code page: one '?' for the whole character.
      if (unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
          utf16[i + 1] <= 0xDFFF) {
        ++i;
      }
      // Also reached by a surrogate without its partner, which costs one '?' and leaves the next
      // unit to be read on its own.
      out.push_back('?');
      continue;
    }
    out.push_back(ByteOfCodePoint(unit));
  }
  return out;
}

std::string Utf8FromCp1252(std::string_view cp1252) {
  std::string out;
  // Only an estimate: accented letters take two bytes and the euro sign three, and the string
  // grows when that is not enough.
  out.reserve(cp1252.size() + cp1252.size() / 4);
  for (const char c : cp1252) {
    AppendUtf8(out, CodePointOfCp1252(static_cast<unsigned char>(c)));
  }
  return out;
}

namespace {

// Capitals and small letters lie 32 apart in both ranges, as with 0xC0 and 0xE0. 0xD7 is kept out
// because adding 32 would make the multiplication sign equal to the division sign, 0xF7.
constexpr unsigned char FoldedByte(unsigned char byte) {
  if (byte >= 'A' && byte <= 'Z') {
    return static_cast<unsigned char>(byte + 32);
  }
  // Latin-1 capitals À..Þ except the multiplication sign.
  if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) {
    return static_cast<unsigned char>(byte + 32);
  }
  switch (byte) {
    case 0x8A:  // Š
      return 0x9A;
    case 0x8C:  // Œ
      return 0x9C;
    case 0x8E:  // Ž
      return 0x9E;
    case 0x9F:  // Ÿ
      return 0xFF;
    default:
      return byte;
  }
}

// The folding as a table: the SQL engine compares texts with it millions of times per run.
constexpr std::array<unsigned char, 256> kFolded = [] {
  std::array<unsigned char, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    table[byte] = FoldedByte(static_cast<unsigned char>(byte));
  }
  return table;
}();

}  // namespace

unsigned char FoldCaseCp1252(unsigned char byte) {
  return kFolded[byte];
}

// Orders by folded byte value, not by alphabet: an accented letter comes after z. When one text
// begins the other, the shorter comes first, so "ab" against "ABC" gives -1.
int CompareIgnoringCaseCp1252(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto ba = static_cast<unsigned char>(a[i]);
    const auto bb = static_cast<unsigned char>(b[i]);
    // Equal bytes fold equally, so the table is consulted only where the texts differ.
    if (ba == bb) {
      continue;
    }
    const int fa = kFolded[ba];
    const int fb = kFolded[bb];
    if (fa != fb) {
      return fa < fb ? -1 : 1;
    }
  }
  if (a.size() != b.size()) {
    return a.size() < b.size() ? -1 : 1;
  }
  return 0;
}

bool EqualIgnoringCaseCp1252(std::string_view a, std::string_view b) {
  return CompareIgnoringCaseCp1252(a, b) == 0;
}

}  // namespace fenwara::text
