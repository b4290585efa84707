#pragma once

#include "record/rt_dtora_layout.h"

namespace fenwara::record {

namespace rt_dtora_tulma {
// After the fields of RT_DTORA.TXT, whose enumerators stand for themselves here.
enum FieldIndex : std::size_t {
  kRegionLabel = rt_dtora::kFieldCount,
  kNumberAtArrival,
  kNumberAtDeparture,
  kFieldCount
};
// The train number where the train starts (at arrival) or ends (at departure).
inline constexpr std::string_view kNoNumber = "--";
}  // namespace rt_dtora_tulma

// The record of RT_DTORA.TXT, then the region label and the train number at arrival and at
// departure.
inline constexpr CRecordLayout<rt_dtora_tulma::kFieldCount> kRtDtoraTulma = Extended(
    kRtDtora, "RT_DTORA_TULMA.TXT", 158,
    std::array<Field, 3>{TextField(rt_dtora_tulma::kRegionLabel, "etichetta della regione", 7,
                                   Fill::SpacesBefore, "tratta contrattuale"),
                         TextField(rt_dtora_tulma::kNumberAtArrival, "numero in arrivo", 6,
                                   Fill::SpacesBefore, "numero treno in arrivo"),
                         TextField(rt_dtora_tulma::kNumberAtDeparture, "numero in partenza", 6,
                                   Fill::SpacesBefore, "numero treno in partenza")});
static_assert(kRtDtoraTulma.WidthSum() == kRtDtoraTulma.Length(),
              "RT_DTORA_TULMA.TXT: widths and length");
static_assert(kRtDtoraTulma.FieldsSound());

}  // namespace fenwara::record
