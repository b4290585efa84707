#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The field conversions of the record layouts, with printf's rules: widths are minimum widths,
// a longer value is written whole and lengthens the record.
namespace fenwara::record {

// "%-Ns": the text, then spaces up to the width.
void AppendLeftAligned(std::string& out, std::string_view value, std::size_t width);
// "%Ns": spaces up to the width, then the text.
void AppendRightAligned(std::string& out, std::string_view value, std::size_t width);
// "%0Nd" and "%0Nld": zeros between the sign and the digits; the sign counts in the width,
// so -5 with width 4 is "-005".
void AppendZeroPadded(std::string& out, std::int64_t value, std::size_t width);
// "%d" and "%ld".
std::string DecimalText(std::int64_t value);

// A value wider than its field in a record: the record is never written. The field is named
// for the operator's message.
struct FieldOverflow {
  std::string field;
};

// The same conversions for the fields of a record, where a longer value would move every
// field after it: they throw FieldOverflow instead of lengthening the record.
void AppendLeftAlignedField(std::string& out, std::string_view value, std::size_t width,
                            std::string_view field);
void AppendRightAlignedField(std::string& out, std::string_view value, std::size_t width,
                             std::string_view field);
void AppendZeroPaddedField(std::string& out, std::int64_t value, std::size_t width,
                           std::string_view field);

}  // namespace fenwara::record
