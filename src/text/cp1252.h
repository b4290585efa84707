#pragma once

#include <string>
#include <string_view>

// Every text the model, the reading and the writers handle is a code page 1252 byte string,
// as the source database and the Quorvex files know them. These helpers move texts between
// that form and UTF-8, which source files, the desktop toolkit and the terminal speak.
namespace fenwara::text {

// UTF-8 to code page 1252; a character the code page lacks (or a malformed sequence)
// becomes '?'.
std::string Cp1252FromUtf8(std::string_view utf8);

// UTF-16 code unit sequence to code page 1252, same substitution rule.
std::string Cp1252FromUtf16(std::u16string_view utf16);

// Code page 1252 to UTF-8. The five byte values the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number.
std::string Utf8FromCp1252(std::string_view cp1252);

// Unicode code point of one code page 1252 byte.
char32_t CodePointOfCp1252(unsigned char byte);

// The letter-case folding the Jet engine and the platform's sorted list box use:
// every code page 1252 upper-case letter maps to its lower-case form, accents kept.
unsigned char FoldCaseCp1252(unsigned char byte);

// Three-way comparison ignoring letter case under that folding.
int CompareIgnoringCaseCp1252(std::string_view a, std::string_view b);

bool EqualIgnoringCaseCp1252(std::string_view a, std::string_view b);

}  // namespace fenwara::text
