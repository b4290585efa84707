/*
 * Describes the fixed-width record of RT_CADEN.TXT as a compile-time constant, with one enumerator
 * per field in the order the fields are laid out.
 */
#pragma once

#include "record/fixed_texts.h"
#include "record/record_layout.h"

namespace fenwara::record {

namespace rt_caden {
enum FieldIndex : std::size_t { kPrefix, kCadence, kDescription, kFieldCount };
}  // namespace rt_caden

// The cadence record, the same in every communication.
inline constexpr CRecordLayout<rt_caden::kFieldCount> kRtCaden(
    "RT_CADEN.TXT", 74,
    {PrefixField(), FixedField(rt_caden::kCadence, "codice della cadenza", 10, kCadenceCode),
     FixedField(rt_caden::kDescription, "descrizione della cadenza", 60, "Cadenza Unificata")});
// The code and the description take 10 + 60 of the 74 positions, so the prefix must take 4.
static_assert(kRtCaden.WidthSum() == kRtCaden.Length(), "RT_CADEN.TXT: widths and length");
static_assert(kRtCaden.FieldsSound());

}  // namespace fenwara::record
