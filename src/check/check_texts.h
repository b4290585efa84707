#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Pieces of the check's Italian messages, as code page 1252 bytes like every program text.
namespace fenwara::check {

// A UTF-8 source literal as code page 1252.
std::string Text(std::string_view utf8);

// A value read from a file, between double quotes, with control characters shown as '?' so
// that the report stays one line per fault.
std::string Quoted(std::string_view cp1252);

// A train sequence number as the files write it, "000012".
std::string SeqText(std::int64_t seq);

// "1 errore", "3 errori", "nessun errore".
std::string FaultCountText(std::uint64_t count);

}  // namespace fenwara::check
