/*
 * Turns distances, durations, clock times and dates into sheet cell texts, and reads distances and
 * durations back into whole metres and minutes. The two readers mirror their formatters, so a
 * change to a written form must be made on both sides. Malformed text gives nothing rather than a
 * partial value.
 */
#include "record/summary_values.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "record/decimal_reading.h"
#include "record/fixed_width.h"

namespace fenwara::record {
namespace {

void AppendDate(std::string& out, SheetDate date) {
  AppendZeroPadded(out, date.day, 2);
  out.push_back('/');
  AppendZeroPadded(out, date.month, 2);
  out.push_back('/');
  AppendZeroPadded(out, date.year, 4);
}

constexpr std::array<std::string_view, 12> kMonthLabels = {
    "Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};

}  // namespace

std::string KilometresText(double metres) {
  const double kilometres = metres * 0.001;
  // The largest double written with "%1.3f" takes 309 digits, a sign and four more.
  char buffer[400];
  // The decimal sign follows the C locale; a point becomes a comma below, so 12345 metres give
  // "12,345".
  const int length = std::snprintf(buffer, sizeof buffer, "%1.3f", kilometres);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
    return {};
  }
  std::string text(buffer, static_cast<std::size_t>(length));
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

std::string DurationText(std::int64_t minutes) {
  // Exactly 60 stays "60m"; 61 becomes "1h 01m". Negative values also take this branch and keep
  // their sign.
  if (minutes <= 60) {
    return DecimalText(minutes) + "m";
  }
  std::string text = DecimalText(minutes / 60);
  text.append("h ");
  AppendZeroPadded(text, minutes % 60, 2);
  text.push_back('m');
  return text;
}

std::optional<std::int64_t> MetresOfKilometresText(std::string_view text) {
  const std::size_t comma = text.find(',');
  // The comma and exactly three digits must end the text, so the fraction counts directly as
  // metres.
  if (comma == std::string_view::npos || text.size() - comma != 4) {
    return std::nullopt;
  }
  // The sign is taken off first because "-0,500" has a whole part of 0, which would lose it; the
  // result is -500.
  const bool negative = text.starts_with('-');
  const auto whole = ParseNumber(text.substr(negative ? 1 : 0, comma - (negative ? 1 : 0)), false);
  const auto thousandths = ParseNumber(text.substr(comma + 1), false);
  if (!whole || !thousandths) {
    return std::nullopt;
  }
  const std::int64_t metres = *whole * 1000 + *thousandths;
  return negative ? -metres : metres;
}

std::optional<std::int64_t> MinutesOfDurationText(std::string_view text) {
  if (!text.ends_with('m')) {
    return std::nullopt;
  }
  text.remove_suffix(1);
  const std::size_t hoursEnd = text.find("h ");
  // Without an hours part the whole text is minutes, possibly negative; "1h 01m" gives 1 * 60 + 1
  // = 61.
  if (hoursEnd == std::string_view::npos) {
    return ParseNumber(text, true);
  }
  const auto hours = ParseNumber(text.substr(0, hoursEnd), false);
  const auto minutes = ParseNumber(text.substr(hoursEnd + 2), false);
  if (!hours || !minutes) {
    return std::nullopt;
  }
  return *hours * 60 + *minutes;
}

std::string ClockText(int hours, int minutes) {
  std::string text = DecimalText(hours);
  text.push_back(':');
  AppendZeroPadded(text, minutes, 2);
  return text;
}

std::string RunSpanText(SheetDate first, SheetDate last) {
  std::string text;
  AppendDate(text, first);
  // A span of one day is written as a single date.
  if (first.day != last.day || first.month != last.month || first.year != last.year) {
    text.append(" - ");
    AppendDate(text, last);
  }
  return text;
}

// The month must be 1 to 12, since it indexes the table unchecked. The year is not padded: March
// 2024 gives "Mar24", January 2005 "Gen5".
std::string MonthLabel(std::int64_t year, int month) {
  return std::string(kMonthLabels[static_cast<std::size_t>(month - 1)]) + DecimalText(year - 2000);
}

}  // namespace fenwara::record
