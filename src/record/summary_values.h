#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The value formats of the summary sheet, as its readers expect them: decimal commas, hours and
// minutes, Italian day-month-year dates, Italian month names.
namespace fenwara::record {

// Metres as kilometres with three decimals and a decimal comma: 12345 gives "12,345".
std::string KilometresText(double metres);

// Up to 60 minutes "45m", "60m"; beyond, hours and minutes: "1h 01m", "50h 00m".
std::string DurationText(std::int64_t minutes);

// The two read back, for the sheet's readers: the metres of "12,345" or "-0,005", the minutes of
// "45m", "-5m" or "1h 01m"; nothing for any other text.
std::optional<std::int64_t> MetresOfKilometresText(std::string_view text);
std::optional<std::int64_t> MinutesOfDurationText(std::string_view text);

// A time of day "7:05".
std::string ClockText(int hours, int minutes);

struct SheetDate {
  int day = 0;
  int month = 0;
  int year = 0;
};

// The span of the running days before any day narrows it, which a train without running days
// keeps: "99/99/9999 - 00/00/0000".
inline constexpr SheetDate kSpanStart{99, 99, 9999};
inline constexpr SheetDate kSpanEnd{0, 0, 0};

// "dd/mm/yyyy - dd/mm/yyyy", or a single "dd/mm/yyyy" when both are the same day.
std::string RunSpanText(SheetDate first, SheetDate last);

// The header label of a month column: "Dic19", "Gen5" (the year less 2000).
std::string MonthLabel(std::int64_t year, int month);

}  // namespace fenwara::record
