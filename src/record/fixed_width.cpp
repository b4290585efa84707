/*
 * Pads texts and numbers to a width by appending to the caller's string. The Field variants
 * measure the value first and then hand over to the plain ones, so a refused value leaves the
 * string as it was. Both number paths take their digits from MagnitudeDigits and add the sign
 * themselves.
 */
#include "record/fixed_width.h"

#include <algorithm>
#include <charconv>

namespace fenwara::record {
namespace {

// The decimal digits of |value| in the buffer; returns their count.
std::size_t MagnitudeDigits(std::int64_t value, char (&digits)[20]) {
  // Through unsigned arithmetic, so that the most negative value has a magnitude too.
  std::uint64_t magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) {
    // Two's complement negation: -5 becomes 5, and the lowest 64-bit value becomes 2^63, which a
    // signed type could not hold. Its 19 digits fit the buffer.
    magnitude = ~magnitude + 1;
  }
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, magnitude);
  return static_cast<std::size_t>(end.ptr - digits);
}

}  // namespace

void AppendLeftAligned(std::string& out, std::string_view value, std::size_t width) {
  out.append(value);
  if (value.size() < width) {
    out.append(width - value.size(), ' ');
  }
}

void AppendRightAligned(std::string& out, std::string_view value, std::size_t width) {
  if (value.size() < width) {
    out.append(width - value.size(), ' ');
  }
  out.append(value);
}

void AppendZeroPadded(std::string& out, std::int64_t value, std::size_t width) {
  char digits[20];
  const std::size_t count = MagnitudeDigits(value, digits);
  // The sign takes one place of the width: -42 in width 6 has count 2 and length 3, which leaves 3
  // zeros and gives "-00042".
  const std::size_t length = count + (value < 0 ? 1 : 0);
  const std::size_t zeros = length < width ? width - length : 0;
  // One append of sign, zeros and digits: millions of records go through here.
  char padded[64];
  // The sum is the larger of width and length, and length is at most 20, so only a width above 64
  // takes the separate appends below.
  if (zeros + length <= sizeof padded) {
    char* end = padded;
    if (value < 0) {
      *end++ = '-';
    }
    end = std::fill_n(end, zeros, '0');
    end = std::copy_n(digits, count, end);
    out.append(padded, static_cast<std::size_t>(end - padded));
    return;
  }
  if (value < 0) {
    out.push_back('-');
  }
  out.append(zeros, '0');
  out.append(digits, count);
}

std::string DecimalText(std::int64_t value) {
  return std::to_string(value);
}

void AppendLeftAlignedField(std::string& out, std::string_view value, std::size_t width,
                            std::string_view field) {
  if (value.size() > width) {
    throw FieldOverflow{std::string(field)};
  }
  AppendLeftAligned(out, value, width);
}

void AppendRightAlignedField(std::string& out, std::string_view value, std::size_t width,
                             std::string_view field) {
  if (value.size() > width) {
    throw FieldOverflow{std::string(field)};
  }
  AppendRightAligned(out, value, width);
}

void AppendZeroPaddedField(std::string& out, std::int64_t value, std::size_t width,
                           std::string_view field) {
  char digits[20];
  const std::size_t length = MagnitudeDigits(value, digits) + (value < 0 ? 1 : 0);
  // The sign can be what overflows: in width 4, 1234 fits but -1234 has length 5 and is refused.
  if (length > width) {
    throw FieldOverflow{std::string(field)};
  }
  AppendZeroPadded(out, value, width);
}

}  // namespace fenwara::record
