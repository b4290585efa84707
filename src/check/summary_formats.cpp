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

std::string TwoDigits(int value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string SlashDate(const CCalendarDate& date) {
  const std::string year = std::to_string(date.Year());
  return TwoDigits(date.Day()) + "/" + TwoDigits(date.Month()) + "/" +
         std::string(year.size() < 4 ? 4 - year.size() : 0, '0') + year;
}

// "dd/mm/yyyy" of a real day.
std::optional<CCalendarDate> ParseSlashDate(std::string_view text) {
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') {
    return std::nullopt;
  }
  std::string compact(text.substr(6, 4));
  compact.append(text.substr(3, 2));
  compact.append(text.substr(0, 2));
  return ParseCompactDate(compact);
}

}  // namespace

bool IsDecimalText(std::string_view text, bool signAllowed) {
  const auto value = ParseNumber(text, signAllowed);
  return value && std::to_string(*value) == text;
}

bool IsKilometresText(std::string_view text) {
  if (text.starts_with('-')) {
    text.remove_prefix(1);
  }
  const std::size_t comma = text.find(',');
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
    return IsDecimalText(text, true) && minutes && *minutes <= 60;
  }
  const std::string_view minutes = text.substr(hours + 2);
  const auto hourCount = ParseNumber(text.substr(0, hours), false);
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
  if (text == "99/99/9999 - 00/00/0000") {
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
  return first && last && *first < *last;
}

std::string KilometresText(double metres) {
  char buffer[400];
  const int length = std::snprintf(buffer, sizeof buffer, "%1.3f", metres * 0.001);
  std::string text(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

std::string DurationText(std::int64_t minutes) {
  if (minutes <= 60) {
    return std::to_string(minutes) + "m";
  }
  return std::to_string(minutes / 60) + "h " + TwoDigits(static_cast<int>(minutes % 60)) + "m";
}

std::string ClockText(int hoursMinutes) {
  return std::to_string(hoursMinutes / 100) + ":" + TwoDigits(hoursMinutes % 100);
}

std::string RunSpanText(const std::vector<std::int32_t>& days) {
  if (days.empty()) {
    return "99/99/9999 - 00/00/0000";
  }
  const auto [first, last] = std::minmax_element(days.begin(), days.end());
  if (*first == *last) {
    return SlashDate(CCalendarDate::FromSerial(*first));
  }
  return SlashDate(CCalendarDate::FromSerial(*first)) + " - " +
         SlashDate(CCalendarDate::FromSerial(*last));
}

std::vector<std::pair<int, int>> PeriodMonths(const CheckedPeriod& period) {
  std::vector<std::pair<int, int>> months;
  int year = period.first.Year();
  int month = period.first.Month();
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

std::string MonthLabel(int year, int month) {
  static constexpr const char* kNames[] = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                                           "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};
  return kNames[month - 1] + std::to_string(year - 2000);
}

}  // namespace fenwara::check
