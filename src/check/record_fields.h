#pragma once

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

// The fields of one fixed-width record, each at its 0-based start; a field that is not what its
// layout says is reported at its first column, with the field's name (UTF-8 source text).
class CRecordFields {
 public:
  CRecordFields(CFileFaults& faults, const RecordLine& line) : m_faults(faults), m_line(line) {}

  std::string_view At(std::size_t start, std::size_t width) const {
    return start < m_line.text.size() ? m_line.text.substr(start, width) : std::string_view();
  }

  // A text written as it stands in the layout.
  bool Fixed(std::size_t start, std::string_view expected, std::string_view name);
  // One of a few fixed texts of the same width.
  bool OneOf(std::size_t start, std::size_t width, std::initializer_list<std::string_view> allowed,
             std::string_view name);
  // A zero-padded number: digits only, or a minus sign and digits where the value may be
  // negative.
  std::optional<std::int64_t> Number(std::size_t start, std::size_t width, std::string_view name,
                                     bool signAllowed = false);
  // Eight digits year, month, day naming a real day.
  std::optional<CCalendarDate> Date(std::size_t start, std::string_view name);
  // Four digits hours and minutes of a real time of day, as hours × 100 + minutes.
  std::optional<int> ClockTime(std::size_t start, std::string_view name);

  std::uint64_t Line() const { return m_line.number; }

  // Any other fault of the field at `start`.
  void Fault(std::size_t start, const std::string& message);

 private:
  CFileFaults& m_faults;
  const RecordLine& m_line;
};

// The number of a text of digits, optionally after a minus sign; nothing for anything else.
std::optional<std::int64_t> ParseNumber(std::string_view text, bool signAllowed);
// A date text of eight digits naming a real day.
std::optional<CCalendarDate> ParseCompactDate(std::string_view text);
// The eight-digit form of a date.
std::string CompactDate(const CCalendarDate& date);

}  // namespace fenwara::check
