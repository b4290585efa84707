#pragma once

#include <string>
#include <string_view>

namespace fenwara::output {

inline constexpr std::string_view kRtCadenFile = "RT_CADEN.TXT";
// The one cadence of the communication, to which every calendar and period record refers.
inline constexpr std::string_view kCadenceCode = "UNICA";

// The cadence record, without its line end: "0163", the cadence code (%-10s) and its
// description (%-60s).
std::string FormatRtCadenRecord();

}  // namespace fenwara::output
