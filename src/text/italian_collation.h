#pragma once

#include <string_view>

// Alphabetical order of code page 1252 texts as an Italian reader reads them, the order of
// every category list the operator sees. Letters compare by their base letter first (accents
// and letter case aside; æ, œ, ß and þ read as ae, oe, ss and th), digits before letters;
// spaces and punctuation do not count ("_Speciale" sorts among the S). Among texts with the same
// letters, the unaccented letter comes first, then acute, grave, circumflex, caron, ring,
// diaeresis, tilde, cedilla and stroke. Letter case never counts.
namespace fenwara::text {

// Three-way comparison under that order; 0 for texts that differ only in case, spaces or
// punctuation, which a stable sort keeps in the order it found them.
int CompareItalianCp1252(std::string_view a, std::string_view b);

}  // namespace fenwara::text
