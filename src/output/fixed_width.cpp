#include "output/fixed_width.h"

#include <charconv>

namespace fenwara::output {
namespace {

// The decimal digits of |value| in the buffer; returns their count.
std::size_t MagnitudeDigits(std::int64_t value, char (&digits)[20]) {
  // Through unsigned arithmetic, so that the most negative value has a magnitude too.
  std::uint64_t magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) {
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
  const std::size_t length = count + (value < 0 ? 1 : 0);
  if (value < 0) {
    out.push_back('-');
  }
  if (length < width) {
    out.append(width - length, '0');
  }
  out.append(digits, count);
}

std::string DecimalText(std::int64_t value) {
  return std::to_string(value);
}

}  // namespace fenwara::output
