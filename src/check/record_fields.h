#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "check/file_faults.h"
#include "check/record_lines.h"
#include "model/calendar_date.h"

namespace fenwara::check {

// The number of a text of digits, optionally after a minus sign; nothing for anything else.
// Inline: every field of millions of records goes through here.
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

// The fields of one fixed-width record, each at its 0-based start; a field that is not what its
// layout says is reported at its first column, with the field's name (UTF-8 source text).
class CRecordFields {
 public:
  CRecordFields(CFileFaults& faults, const RecordLine& line) : m_faults(faults), m_line(line) {}

  std::string_view At(std::size_t start, std::size_t width) const {
    return start < m_line.text.size() ? m_line.text.substr(start, width) : std::string_view();
  }

  // The checks below are inline up to their verdict: millions of sound fields pass through
  // them, and only a fault goes on to build its message.

  // A text written as it stands in the layout.
  bool Fixed(std::size_t start, std::string_view expected, std::string_view name) {
    if (At(start, expected.size()) == expected) {
      return true;
    }
    FixedFault(start, expected, name);
    return false;
  }
  // One of a few fixed texts of the same width.
  bool OneOf(std::size_t start, std::size_t width, std::initializer_list<std::string_view> allowed,
             std::string_view name) {
    const std::string_view found = At(start, width);
    for (const std::string_view option : allowed) {
      if (found == option) {
        return true;
      }
    }
    OneOfFault(start, width, allowed, name);
    return false;
  }
  // A zero-padded number: digits only, or a minus sign and digits where the value may be
  // negative.
  std::optional<std::int64_t> Number(std::size_t start, std::size_t width, std::string_view name,
                                     bool signAllowed = false) {
    if (auto value = ParseNumber(At(start, width), signAllowed)) {
      return value;
    }
    NumberFault(start, width, name, signAllowed);
    return std::nullopt;
  }
  // Eight digits year, month, day naming a real day.
  std::optional<CCalendarDate> Date(std::size_t start, std::string_view name);
  // Four digits hours and minutes of a real time of day, as hours × 100 + minutes.
  std::optional<int> ClockTime(std::size_t start, std::string_view name) {
    const std::string_view found = At(start, 4);
    if (found.size() == 4) {
      const auto hours = ParseNumber(found.substr(0, 2), false);
      const auto minutes = ParseNumber(found.substr(2), false);
      if (hours && minutes && *hours < 24 && *minutes < 60) {
        return static_cast<int>(*hours * 100 + *minutes);
      }
    }
    ClockTimeFault(start, name);
    return std::nullopt;
  }

  std::uint64_t Line() const { return m_line.number; }

  // Any other fault of the field at `start`.
  void Fault(std::size_t start, const std::string& message);
  // The same with the message built only if it will be listed.
  template <std::invocable MakeMessage>
  void Fault(std::size_t start, const MakeMessage& makeMessage) {
    m_faults.Add(m_line.number, start + 1, makeMessage);
  }

 private:
  void FixedFault(std::size_t start, std::string_view expected, std::string_view name);
  void OneOfFault(std::size_t start, std::size_t width,
                  std::initializer_list<std::string_view> allowed, std::string_view name);
  void NumberFault(std::size_t start, std::size_t width, std::string_view name, bool signAllowed);
  void ClockTimeFault(std::size_t start, std::string_view name);

  CFileFaults& m_faults;
  const RecordLine& m_line;
};

// A date text of eight digits naming a real day.
std::optional<CCalendarDate> ParseCompactDate(std::string_view text);
// The eight-digit form of a date.
std::string CompactDate(const CCalendarDate& date);

}  // namespace fenwara::check
