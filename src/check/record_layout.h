#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "check/file_faults.h"
#include "check/record_lines.h"

namespace fenwara::check {

// Checks what every record of the seven Quorvex files shares: its layout's exact length and
// the prefix "0163". True when the record's fields are worth checking one by one (its bytes
// are sound too); a record of another length has its fields shifted, and one fault tells it.
bool RecordOnLayout(CFileFaults& faults, const RecordLine& line, std::size_t length);

// The cadence code "UNICA" in its field of 10.
inline constexpr std::string_view kCadenceField = "UNICA     ";

// A run of spaces, as the layouts write empty texts; up to 60.
inline std::string_view Blank(std::size_t count) {
  static constexpr std::string_view kSpaces =
      "                                                            ";
  return kSpaces.substr(0, count);
}

// The text left-aligned and padded with spaces to the width, as "%-Ns" writes it.
std::string Padded(std::string_view text, std::size_t width);

// The field at `start`, or an empty view where the record is too short to hold it.
std::string_view FieldOf(std::string_view record, std::size_t start, std::size_t width);

}  // namespace fenwara::check
