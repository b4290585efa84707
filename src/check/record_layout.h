#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "check/file_faults.h"
#include "check/record_lines.h"
#include "record/record_layout.h"

namespace fenwara::check {

// Checks what every record of the seven Quorvex files shares: its layout's exact length and
// the prefix "0163". True when the record's fields are worth checking one by one (its bytes
// are sound too); a record of another length has its fields shifted, and one fault tells it.
bool RecordOnLayout(CFileFaults& faults, const RecordLine& line, std::size_t length);

// The text left-aligned and padded with spaces to the width, as "%-Ns" writes it.
std::string Padded(std::string_view text, std::size_t width);

// The field in the record, or an empty view where the record is too short to hold it.
inline std::string_view FieldOf(std::string_view record, const record::Field& field) {
  return field.start + field.width <= record.size() ? record.substr(field.start, field.width)
                                                    : std::string_view();
}

// The region labels as they stand in their field of RT_DTORA_TULMA.TXT.
std::string_view InsideLabel();
std::string_view OutsideLabel();

}  // namespace fenwara::check
