#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/train.h"

namespace fenwara::output {

inline constexpr std::string_view kRtHdoraFile = "RT_HDORA.TXT";

// The header record of a train, without its line end. contractedPassenger is 1 for a
// passenger-service train with contract parameters, else 0.
std::string FormatRtHdoraRecord(std::size_t seq, const CTrain& train, int contractedPassenger);

}  // namespace fenwara::output
