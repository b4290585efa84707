#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace fenwara::record {

// The number of a text of digits, optionally after a minus sign; nothing for anything else:
// the reading back of "%d" and "%0Nd". Inline: every field of millions of records goes
// through here.
inline std::optional<std::int64_t> ParseNumber(std::string_view text, bool signAllowed) {
  bool negative = false;
  if (signAllowed && !text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // Eighteen digits fit a 64-bit number; no field of the layouts is wider.
  if (text.empty() || text.size() > 18) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

}  // namespace fenwara::record
