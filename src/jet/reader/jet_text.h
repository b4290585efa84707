#pragma once

#include <cstddef>
#include <string>

namespace fenwara::jet::reader {

// A text value as stored in the file, in code page 1252 bytes. Jet3 stores the code page's
// bytes; Jet4 and later store UTF-16, or the compressed form that starts with FF FE. A
// character the code page lacks becomes '?', and the text ends at an embedded NUL.
std::string DecodeStoredText(const unsigned char* data, std::size_t size, bool jet3);

}  // namespace fenwara::jet::reader
