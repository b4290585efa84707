/*
 * Decides whether a cell's text has the exact form the summary sheet uses, and builds the expected
 * texts from day serials and packed times. Whole numbers are parsed and printed again, so just the
 * spelling that printing gives passes. The builders end in the record formatters, which keeps the
 * expected texts in step with them. Splitting a line yields views, so its text must outlive the
 * cells.
 */
#include "check/summary_formats.h"

#include <algorithm>
#include <cstdio>

#include "check/record_fields.h"

namespace fenwara::check {
namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

record::SheetDate SheetDateOf(std::int32_t serial) {
  const CCalendarDate date = CCalendarDate::FromSerial(serial);
  return {date.Day(), date.Month(), date.Year()};
}

// "dd/mm/yyyy" of a real day.
std::optional<CCalendarDate> ParseSlashDate(std::string_view text) {
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') {
    return std::nullopt;
  }
  // "05/03/2024" becomes "20240305".
  std::string compact(text.substr(6, 4));
  compact.append(text.substr(3, 2));
  compact.append(text.substr(0, 2));
  return ParseCompactDate(compact);
}

}  // namespace

bool IsDecimalText(std::string_view text, bool signAllowed) {
  const auto value = ParseNumber(text, signAllowed);
  // "007" is refused: it parses to 7, which prints as "7".
  return value && std::to_string(*value) == text;
}

bool IsKilometresText(std::string_view text) {
  if (text.starts_with('-')) {
    text.remove_prefix(1);
  }
  const std::size_t comma = text.find(',');
  // "12,345" has its comma at 2, so it must be 2 + 4 long; "00,500" fails, as a leading zero must
  // stand alone before the comma.
  return comma != std::string_view::npos && AllDigits(text.substr(0, comma)) &&
         text.size() == comma + 4 && AllDigits(text.substr(comma + 1)) &&
         (comma == 1 || text[0] != '0');
}

bool IsDurationText(std::string_view text) {
  if (!text.ends_with('m')) {
    return false;
  }
  text.remove_suffix(1);
  const std::size_t hours = text.find("h ");
  if (hours == std::string_view::npos) {
    const auto minutes = ParseNumber(text, true);
    // 60 still passes without hours, and so do negative minutes; the hours form takes no sign.
    return IsDecimalText(text, true) && minutes && *minutes <= 60;
  }
  const std::string_view minutes = text.substr(hours + 2);
  const auto hourCount = ParseNumber(text.substr(0, hours), false);
  // With two digits on both sides, comparing as text orders the minutes as numbers.
  return IsDecimalText(text.substr(0, hours), false) && hourCount && *hourCount >= 1 &&
         minutes.size() == 2 && AllDigits(minutes) && minutes < "60";
}

bool IsClockText(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    return false;
  }
  const std::string_view hours = text.substr(0, colon);
  const std::string_view minutes = text.substr(colon + 1);
  const auto hourCount = ParseNumber(hours, false);
  return IsDecimalText(hours, false) && hourCount && *hourCount < 24 && minutes.size() == 2 &&
         AllDigits(minutes) && minutes < "60";
}

bool IsRunSpanText(std::string_view text) {
  static const std::string kUnnarrowedSpan =
      record::RunSpanText(record::kSpanStart, record::kSpanEnd);
  // The span without running days holds no real dates, so it is compared whole before any date is
  // parsed.
  if (text == kUnnarrowedSpan) {
    return true;
  }
  if (text.size() == 10) {
    return ParseSlashDate(text).has_value();
  }
  if (text.size() != 23 || text.substr(10, 3) != " - ") {
    return false;
  }
  const auto first = ParseSlashDate(text.substr(0, 10));
  const auto last = ParseSlashDate(text.substr(13));
  // Equal dates fail here: a single day passes in the ten-character form.
  return first && last && *first < *last;
}

std::string ClockText(int hoursMinutes) {
  // 705 splits into 7 and 5. A time kept as -1 for unknown must not come here, as it would give
  // minute -1.
  return record::ClockText(hoursMinutes / 100, hoursMinutes % 100);
}

std::string RunSpanText(const std::vector<std::int32_t>& days) {
  if (days.empty()) {
    return record::RunSpanText(record::kSpanStart, record::kSpanEnd);
  }
  const auto [first, last] = std::minmax_element(days.begin(), days.end());
  return record::RunSpanText(SheetDateOf(*first), SheetDateOf(*last));
}

std::vector<std::pair<int, int>> PeriodMonths(const CheckedPeriod& period) {
  std::vector<std::pair<int, int>> months;
  int year = period.first.Year();
  int month = period.first.Month();
  // The test after the step keeps the first month in; November 2023 to February 2024 gives four
  // entries.
  do {
    months.emplace_back(year, month);
    if (++month > 12) {
      month = 1;
      ++year;
    }
  } while (year < period.last.Year() ||
           (year == period.last.Year() && month <= period.last.Month()));
  return months;
}

void SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
  cells.clear();
  // An empty line gives one empty cell, and a closing tab an empty last one.
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) {
      return;
    }
    start = tab + 1;
  }
}

}  // namespace fenwara::check
