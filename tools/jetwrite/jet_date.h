#pragma once

#include <optional>
#include <string_view>

// Jet keeps a date and time as a double: days since 1899-12-30, the time of day as the
// fraction. Before that day the whole part counts back while the fraction still counts
// forward from midnight, so 1899-12-29 06:00 is -1.25.
namespace fenwara::jetwrite {

// Days of "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS" (years 100 to 9999, the engine's range);
// nullopt when the text is not such a date.
std::optional<double> JetDaysFromText(std::string_view text);

// Whether a number of days lies within the engine's range (100-01-01 to 9999-12-31 23:59:59).
bool IsJetDayCount(double days);

}  // namespace fenwara::jetwrite
