#include "output/fixed_width.h"

namespace fenwara::output {
namespace {

std::string MagnitudeDigits(std::int64_t value) {
  // Through unsigned arithmetic, so that the most negative value has a magnitude too.
  std::uint64_t magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) {
    magnitude = ~magnitude + 1;
  }
  return std::to_string(magnitude);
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
  const std::string digits = MagnitudeDigits(value);
  const std::size_t length = digits.size() + (value < 0 ? 1 : 0);
  if (value < 0) {
    out.push_back('-');
  }
  if (length < width) {
    out.append(width - length, '0');
  }
  out.append(digits);
}

std::string DecimalText(std::int64_t value) {
  return std::to_string(value);
}

}  // namespace fenwara::output
