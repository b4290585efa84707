#pragma once

#include <string>
#include <string_view>

#include "record/rt_proto_layout.h"

namespace fenwara::output {

inline constexpr std::string_view kRtProtoFile = record::kRtProto.File();

// The protocol record, without its line end.
std::string FormatRtProtoRecord(std::string_view generationDate, std::string_view periodStart,
                                std::string_view periodEnd);

}  // namespace fenwara::output
