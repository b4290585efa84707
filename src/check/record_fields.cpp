#include "check/record_fields.h"

#include "check/check_texts.h"

namespace fenwara::check {

std::optional<std::int64_t> ParseNumber(std::string_view text, bool signAllowed) {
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

std::optional<CCalendarDate> ParseCompactDate(std::string_view text) {
  if (text.size() != 8) {
    return std::nullopt;
  }
  const auto year = ParseNumber(text.substr(0, 4), false);
  const auto month = ParseNumber(text.substr(4, 2), false);
  const auto day = ParseNumber(text.substr(6, 2), false);
  if (!year || !month || !day) {
    return std::nullopt;
  }
  const CCalendarDate date(static_cast<int>(*year), static_cast<int>(*month),
                           static_cast<int>(*day));
  if (!date.IsValid()) {
    return std::nullopt;
  }
  return date;
}

std::string CompactDate(const CCalendarDate& date) {
  std::string text = std::to_string(date.Year() * 10000 + date.Month() * 100 + date.Day());
  return std::string(text.size() < 8 ? 8 - text.size() : 0, '0') + text;
}

void CRecordFields::Fault(std::size_t start, const std::string& message) {
  m_faults.Add(m_line.number, start + 1, message);
}

bool CRecordFields::Fixed(std::size_t start, std::string_view expected, std::string_view name) {
  const std::string_view found = At(start, expected.size());
  if (found == expected) {
    return true;
  }
  Fault(start,
        Text(name) + Text(": atteso ") + Quoted(expected) + Text(", trovato ") + Quoted(found));
  return false;
}

bool CRecordFields::OneOf(std::size_t start, std::size_t width,
                          std::initializer_list<std::string_view> allowed, std::string_view name) {
  const std::string_view found = At(start, width);
  std::string expected;
  for (const std::string_view option : allowed) {
    if (found == option) {
      return true;
    }
    expected.append(expected.empty() ? "" : Text(" o "));
    expected.append(Quoted(option));
  }
  Fault(start, Text(name) + Text(": atteso ") + expected + Text(", trovato ") + Quoted(found));
  return false;
}

std::optional<std::int64_t> CRecordFields::Number(std::size_t start, std::size_t width,
                                                  std::string_view name, bool signAllowed) {
  const std::string_view found = At(start, width);
  if (auto value = ParseNumber(found, signAllowed)) {
    return value;
  }
  Fault(start, Text(name) + Text(": ") + Quoted(found) + Text(" non è un numero di ") +
                   std::to_string(width) + Text(" cifre") +
                   (signAllowed ? Text(" (o segno meno e cifre)") : std::string()));
  return std::nullopt;
}

std::optional<CCalendarDate> CRecordFields::Date(std::size_t start, std::string_view name) {
  const std::string_view found = At(start, 8);
  if (auto date = ParseCompactDate(found)) {
    return date;
  }
  Fault(start, Text(name) + Text(": ") + Quoted(found) + Text(" non è una data (aaaammgg)"));
  return std::nullopt;
}

std::optional<int> CRecordFields::ClockTime(std::size_t start, std::string_view name) {
  const std::string_view found = At(start, 4);
  const auto hours = ParseNumber(found.substr(0, 2), false);
  const auto minutes = ParseNumber(found.substr(2), false);
  if (found.size() == 4 && hours && minutes && *hours < 24 && *minutes < 60) {
    return static_cast<int>(*hours * 100 + *minutes);
  }
  Fault(start, Text(name) + Text(": ") + Quoted(found) + Text(" non è un orario (hhmm)"));
  return std::nullopt;
}

}  // namespace fenwara::check
