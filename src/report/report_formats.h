#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/calendar_date.h"

// How the report writes its values: Italian numbers and dates for the reader, plain decimal
// coordinates for the SVG, and texts made safe for HTML. Every result is UTF-8.
namespace fenwara::report {

// 1234567 as "1.234.567"; a negative number with a minus sign.
std::string GroupedNumber(std::int64_t value);
// With a sign always: "+1.234", "−12", "0".
std::string SignedGroupedNumber(std::int64_t value);
// Metres as kilometres with one decimal: 1168248 as "1.168,2".
std::string KilometresText(std::int64_t metres);
// Minutes as hours and minutes: 1325 as "22 h 05 min".
std::string HoursText(std::int64_t minutes);
// A part of a whole as a percentage with one decimal: "61,3 %"; "–" without a whole.
std::string ShareText(std::int64_t part, std::int64_t whole);
// "15/12/2019" and "15/12".
std::string DateText(const CCalendarDate& date);
std::string DayMonthText(const CCalendarDate& date);

// A coordinate or length of the SVG, with at most one decimal and a full stop whatever the
// locale.
std::string Coordinate(double value);

// Code page 1252 text of the files as UTF-8 with &, <, >, " and ' escaped.
std::string EscapedFromCp1252(std::string_view cp1252);
// UTF-8 text with the same characters escaped.
std::string Escaped(std::string_view utf8);

}  // namespace fenwara::report
