#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/train.h"
#include "record/rt_hdora_layout.h"

namespace fenwara::output {

inline constexpr std::string_view kRtHdoraFile = record::kRtHdora.File();

// The header record of a train, without its line end. contractedPassenger is 1 for a
// passenger-service train with contract parameters, else 0.
std::string FormatRtHdoraRecord(std::size_t seq, const CTrain& train, int contractedPassenger);

}  // namespace fenwara::output
