#pragma once

#include <array>
#include <string_view>

#include "record/rt_caden_layout.h"
#include "record/rt_calen_layout.h"
#include "record/rt_dtora_tulma_layout.h"
#include "record/rt_hdora_layout.h"
#include "record/rt_period_layout.h"
#include "record/rt_proto_layout.h"
#include "record/summary_sheet.h"

namespace fenwara::record {

// The eight files of a communication, in the order they are written.
inline constexpr std::array<std::string_view, 8> kCommunicationFiles = {
    kRtProto.File(), kRtCaden.File(),      kRtCalen.File(),  kRtHdora.File(),
    kRtDtora.File(), kRtDtoraTulma.File(), kRtPeriod.File(), kFoglioRiepilogoFile};

}  // namespace fenwara::record
