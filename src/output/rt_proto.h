#pragma once

#include <string>
#include <string_view>

namespace fenwara::output {

inline constexpr std::string_view kRtProtoFile = "RT_PROTO.TXT";

// The protocol record, without its line end: "0163", the generation date (%8s), "000001", the
// period start and end (%8s each) and the operator name (%-40s).
std::string FormatRtProtoRecord(std::string_view generationDate, std::string_view periodStart,
                                std::string_view periodEnd);

}  // namespace fenwara::output
