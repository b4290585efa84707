/*
 * Describes the record of RT_CALEN.TXT as a compile-time constant in which the date is the part
 * that varies from day to day.
 */
#pragma once

#include "record/fixed_texts.h"
#include "record/record_layout.h"

namespace fenwara::record {

namespace rt_calen {
enum FieldIndex : std::size_t { kPrefix, kDay, kBlank, kCadence, kFieldCount };
}  // namespace rt_calen

// One day of the communication period.
inline constexpr CRecordLayout<rt_calen::kFieldCount> kRtCalen(
    "RT_CALEN.TXT", 42,
    {PrefixField(), DateField(rt_calen::kDay, "giorno"),
     FixedField(rt_calen::kBlank, "campo vuoto", 20, ""),
     FixedField(rt_calen::kCadence, "codice della cadenza", 10, kCadenceCode)});
// The blank and the cadence code take 30 of the 42 positions; with a prefix of 4, the date has 8.
static_assert(kRtCalen.WidthSum() == kRtCalen.Length(), "RT_CALEN.TXT: widths and length");
static_assert(kRtCalen.FieldsSound());

}  // namespace fenwara::record
