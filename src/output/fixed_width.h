#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The field conversions of the record layouts, with printf's rules: widths are minimum widths,
// a longer value is written whole and lengthens the record.
namespace fenwara::output {

// "%-Ns": the text, then spaces up to the width.
void AppendLeftAligned(std::string& out, std::string_view value, std::size_t width);
// "%Ns": spaces up to the width, then the text.
void AppendRightAligned(std::string& out, std::string_view value, std::size_t width);
// "%0Nd" and "%0Nld": zeros between the sign and the digits; the sign counts in the width,
// so -5 with width 4 is "-005".
void AppendZeroPadded(std::string& out, std::int64_t value, std::size_t width);
// "%d" and "%ld".
std::string DecimalText(std::int64_t value);

}  // namespace fenwara::output
