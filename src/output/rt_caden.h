#pragma once

#include <string>
#include <string_view>

#include "record/fixed_texts.h"
#include "record/rt_caden_layout.h"

namespace fenwara::output {

inline constexpr std::string_view kRtCadenFile = record::kRtCaden.File();
using record::kCadenceCode;

// The cadence record, without its line end.
std::string FormatRtCadenRecord();

}  // namespace fenwara::output
