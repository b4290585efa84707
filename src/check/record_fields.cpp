/*
 * Reads and writes dates as eight digits, and reports the record fields that fail their checks.
 * The inline checks in the class hand a failed field to the fault methods here, while a date field
 * is parsed and reported in one call. Date parsing keeps the last valid month per thread, so its
 * result never depends on earlier calls, only its cost does.
 */
#include "check/record_fields.h"

#include "check/check_texts.h"
#include "record/field_writer.h"

namespace fenwara::check {

namespace {

// The month of the last date read: the dates of a file come month by month, so most of them
// need only their day checked.
struct MonthOfLastDate {
  char yearMonth[6] = {};
  std::int32_t firstSerial = 0;
  int days = 0;  // 0 until a month was read
};

}  // namespace

std::optional<CCalendarDate> ParseCompactDate(std::string_view text) {
  thread_local MonthOfLastDate last;
  if (text.size() != 8) {
    return std::nullopt;
  }
  const auto day = ParseNumber(text.substr(6, 2), false);
  if (!day || *day < 1) {
    return std::nullopt;
  }
  // The day is not part of the comparison: after 20240315, the text 20240320 skips straight to the
  // day check.
  if (last.days == 0 || text.compare(0, 6, std::string_view(last.yearMonth, 6)) != 0) {
    const auto year = ParseNumber(text.substr(0, 4), false);
    const auto month = ParseNumber(text.substr(4, 2), false);
    if (!year || !month) {
      return std::nullopt;
    }
    const CCalendarDate first(static_cast<int>(*year), static_cast<int>(*month), 1);
    if (!first.IsValid()) {
      return std::nullopt;
    }
    // Stored only once the month has proved valid, so a refused text leaves the previous month
    // whole and its three values still matching.
    text.copy(last.yearMonth, 6);
    last.firstSerial = first.Serial();
    last.days = DaysInMonth(static_cast<int>(*year), static_cast<int>(*month));
  }
  // Catches days the month lacks: 20230229 fails because 29 > 28.
  if (*day > last.days) {
    return std::nullopt;
  }
  // Day 1 is the first serial itself, hence the - 1: day 15 adds 14.
  return CCalendarDate::FromSerial(last.firstSerial + static_cast<std::int32_t>(*day) - 1);
}

std::string CompactDate(const CCalendarDate& date) {
  // A year below 1000 gives fewer than eight digits: 5 June 987 becomes 9870605 and needs one
  // leading zero.
  std::string text = std::to_string(date.Year() * 10000 + date.Month() * 100 + date.Day());
  return std::string(text.size() < 8 ? 8 - text.size() : 0, '0') + text;
}

void CRecordFields::Fault(const record::Field& field, const std::string& message) {
  // Field starts count from 0 and reported columns from 1.
  m_faults.Add(m_line.number, field.start + 1, message);
}

void CRecordFields::FixedFault(const record::Field& field) {
  Fault(field, [&] {
    return texts::FieldNotAllowed(field, {record::Filled(field, field.fixed)}, At(field));
  });
}

void CRecordFields::OneOfFault(const record::Field& field,
                               std::initializer_list<std::string_view> allowed) {
  Fault(field, [&] { return texts::FieldNotAllowed(field, allowed, At(field)); });
}

void CRecordFields::NumberFault(const record::Field& field, bool signAllowed) {
  Fault(field, [&] { return texts::FieldNotANumber(field, At(field), signAllowed); });
}

std::optional<CCalendarDate> CRecordFields::Date(const record::Field& field) {
  const std::string_view found = At(field);
  if (auto date = ParseCompactDate(found)) {
    return date;
  }
  Fault(field, [&] { return texts::FieldNotADate(field, found); });
  return std::nullopt;
}

void CRecordFields::ClockTimeFault(const record::Field& field) {
  Fault(field, [&] { return texts::FieldNotAClockTime(field, At(field)); });
}

}  // namespace fenwara::check
