/*
 * Turns numbers, dates and texts into the strings that the report prints. The kilometre, hour and
 * percentage formatters split a value into sign and magnitude, group the whole part through
 * GroupedNumber and append the rest. Nothing is kept between calls, so the order of calls does not
 * matter.
 */
#include "report/report_formats.h"

#include <charconv>
#include <cmath>

#include "text/cp1252.h"

namespace fenwara::report {

std::string GroupedNumber(std::int64_t value) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string grouped = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A dot goes where a multiple of three digits is still to come: in the 7 digits of 1234567,
    // before the second (6 left) and the fifth (3 left).
    if (i != 0 && (digits.size() - i) % 3 == 0) {
      grouped.push_back('.');
    }
    grouped.push_back(digits[i]);
  }
  return grouped;
}

std::string SignedGroupedNumber(std::int64_t value) {
  if (value > 0) {
    return "+" + GroupedNumber(value);
  }
  if (value < 0) {
    return "\u2212" + GroupedNumber(-value);
  }
  return "0";
}

std::string KilometresText(std::int64_t metres) {
  // Rounded to the nearest hundred metres, half away from zero.
  const std::int64_t tenths = (metres >= 0 ? metres + 50 : metres - 50) / 100;
  const std::int64_t whole = (tenths < 0 ? -tenths : tenths) / 10;
  // The sign is taken from the rounded value, so -40 metres gives "0,0" without a minus, while
  // -1250 gives "-1,3".
  const std::string sign = tenths < 0 ? "-" : "";
  return sign + GroupedNumber(whole) + "," + std::to_string((tenths < 0 ? -tenths : tenths) % 10);
}

std::string HoursText(std::int64_t minutes) {
  const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
  const std::string rest = std::to_string(magnitude % 60);
  return std::string(minutes < 0 ? "-" : "") + GroupedNumber(magnitude / 60) + " h " +
         (rest.size() < 2 ? "0" : "") + rest + " min";
}

std::string ShareText(std::int64_t part, std::int64_t whole) {
  if (whole == 0) {
    return "\u2013";
  }
  // Counted in tenths of a per cent: 1 of 3 is 333.3, rounded to 333 and written "33,3 %".
  const auto tenths = static_cast<std::int64_t>(
      std::llround(static_cast<double>(part) * 1000.0 / static_cast<double>(whole)));
  const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
  return std::string(tenths < 0 ? "-" : "") + GroupedNumber(magnitude / 10) + "," +
         std::to_string(magnitude % 10) + " %";
}

namespace {

std::string TwoDigits(int value) {
  return std::string(value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string DateText(const CCalendarDate& date) {
  return DayMonthText(date) + "/" + std::to_string(date.Year());
}

std::string DayMonthText(const CCalendarDate& date) {
  return TwoDigits(date.Day()) + "/" + TwoDigits(date.Month());
}

std::string Coordinate(double value) {
  char buffer[32];
  // to_chars writes the shortest form, so 12.34 becomes "12.3" and 5 stays "5". A small negative
  // such as -0.04 rounds to minus zero, which the comparison below replaces so that no "-0" is
  // written.
  const double rounded = std::round(value * 10.0) / 10.0;
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, rounded == 0.0 ? 0.0 : rounded);
  return error == std::errc() ? std::string(buffer, end) : "0";
}

std::string EscapedFromCp1252(std::string_view cp1252) {
  return Escaped(text::Utf8FromCp1252(cp1252));
}

std::string Escaped(std::string_view utf8) {
  std::string escaped;
  escaped.reserve(utf8.size());
  // Going byte by byte suits UTF-8: the bytes of a multi-byte character are above 127 and cannot
  // equal one of these five characters.
  for (const char c : utf8) {
    switch (c) {
      case '&':
        escaped.append("&amp;");
        break;
      case '<':
        escaped.append("&lt;");
        break;
      case '>':
        escaped.append("&gt;");
        break;
      case '"':
        escaped.append("&quot;");
        break;
      case '\'':
        escaped.append("&#39;");
        break;
      default:
        escaped.push_back(c);
    }
  }
  return escaped;
}

}  // namespace fenwara::report
