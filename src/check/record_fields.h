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
#include "record/decimal_reading.h"
#include "record/record_layout.h"

namespace fenwara::check {

using record::ParseNumber;

// A text field's value without the spaces that pad it on the right.
inline std::string_view TrimmedRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// The fields of one fixed-width record, each found through its layout's declaration; a field
// that is not what its layout says is reported at its first column, with the field's name.
class CRecordFields {
 public:
  CRecordFields(CFileFaults& faults, const RecordLine& line) : m_faults(faults), m_line(line) {}

  std::string_view At(const record::Field& field) const {
    return field.start < m_line.text.size() ? m_line.text.substr(field.start, field.width)
                                            : std::string_view();
  }

  // The checks below are inline up to their verdict: millions of sound fields pass through
  // them, and only a fault goes on to build its message.

  // The field's fixed text, filled with spaces to its width.
  bool Fixed(const record::Field& field) {
    const std::string_view found = At(field);
    if (found.size() == field.width && found.starts_with(field.fixed) &&
        found.find_first_not_of(' ', field.fixed.size()) == std::string_view::npos) {
      return true;
    }
    FixedFault(field);
    return false;
  }
  // One of a few texts as wide as the field.
  bool OneOf(const record::Field& field, std::initializer_list<std::string_view> allowed) {
    const std::string_view found = At(field);
    for (const std::string_view option : allowed) {
      if (found == option) {
        return true;
      }
    }
    OneOfFault(field, allowed);
    return false;
  }
  // A zero-padded number: digits only, or a minus sign and digits where the value may be
  // negative.
  std::optional<std::int64_t> Number(const record::Field& field, bool signAllowed = false) {
    if (auto value = ParseNumber(At(field), signAllowed)) {
      return value;
    }
    NumberFault(field, signAllowed);
    return std::nullopt;
  }
  // Eight digits year, month, day naming a real day.
  std::optional<CCalendarDate> Date(const record::Field& field);
  // Four digits hours and minutes of a real time of day, as hours × 100 + minutes.
  std::optional<int> ClockTime(const record::Field& field) {
    const std::string_view found = At(field);
    if (found.size() == 4) {
      const auto hours = ParseNumber(found.substr(0, 2), false);
      const auto minutes = ParseNumber(found.substr(2), false);
      if (hours && minutes && *hours < 24 && *minutes < 60) {
        return static_cast<int>(*hours * 100 + *minutes);
      }
    }
    ClockTimeFault(field);
    return std::nullopt;
  }

  std::uint64_t Line() const { return m_line.number; }

  // Any other fault of the field.
  void Fault(const record::Field& field, const std::string& message);
  // The same with the message built only if it will be listed.
  template <std::invocable MakeMessage>
  void Fault(const record::Field& field, const MakeMessage& makeMessage) {
    m_faults.Add(m_line.number, field.start + 1, makeMessage);
  }

 private:
  void FixedFault(const record::Field& field);
  void OneOfFault(const record::Field& field, std::initializer_list<std::string_view> allowed);
  void NumberFault(const record::Field& field, bool signAllowed);
  void ClockTimeFault(const record::Field& field);

  CFileFaults& m_faults;
  const RecordLine& m_line;
};

// A date text of eight digits naming a real day.
std::optional<CCalendarDate> ParseCompactDate(std::string_view text);
// The eight-digit form of a date.
std::string CompactDate(const CCalendarDate& date);

}  // namespace fenwara::check
