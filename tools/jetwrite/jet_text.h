#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "little_endian.h"

// Texts as Jet stores them: Jet4 in UCS-2, in its compressed form where that is shorter;
// Jet3 in code page 1252.
namespace fenwara::jetwrite {

// UTF-16 code units of a UTF-8 text; nullopt for malformed UTF-8.
std::optional<std::u16string> Utf16FromUtf8(std::string_view utf8);

// Jet4 storage form. Plain UCS-2 beginning with U+FEFF would read back as the compressed form,
// so such a text has no storage form: nullopt.
std::optional<Bytes> EncodeJet4Text(std::u16string_view text);

// Jet3 storage form; nullopt when a character has no code page 1252 byte.
std::optional<Bytes> EncodeJet3Text(std::u16string_view text);

}  // namespace fenwara::jetwrite
