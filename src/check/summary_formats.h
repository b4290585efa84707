#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/communication_facts.h"
#include "record/summary_values.h"

// The value formats of the summary sheet FoglioRiepilogo.TXT: what a value must look like,
// and the text a value must give.
namespace fenwara::check {

// "%d" or "%ld": no leading zeros, a minus sign only where allowed.
bool IsDecimalText(std::string_view text, bool signAllowed);
// Kilometres with three decimals after a decimal comma: "12,345", "0,500".
bool IsKilometresText(std::string_view text);
// Up to 60 minutes "45m"; beyond, "1h 01m".
bool IsDurationText(std::string_view text);
// A time of day "7:05".
bool IsClockText(std::string_view text);
// "dd/mm/yyyy", "dd/mm/yyyy - dd/mm/yyyy" (first before last), or the span of a train without
// running days "99/99/9999 - 00/00/0000".
bool IsRunSpanText(std::string_view text);

// The texts the sheet's values give are the writer's own.
using record::DurationText;
using record::KilometresText;
using record::MonthLabel;
// Hours × 100 + minutes (as RT_DTORA.TXT writes a time) in the sheet's form "7:05".
std::string ClockText(int hoursMinutes);
// The span of the running days (day serials).
std::string RunSpanText(const std::vector<std::int32_t>& days);

// The cells of a line of the sheet, split at its tabs, into `cells` (reused line after line).
void SplitCells(std::string_view line, std::vector<std::string_view>& cells);

// The months of the period, (year, month) in calendar order.
std::vector<std::pair<int, int>> PeriodMonths(const CheckedPeriod& period);

}  // namespace fenwara::check
