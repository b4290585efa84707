#pragma once

#include "record/fixed_texts.h"
#include "record/record_layout.h"

namespace fenwara::record {

namespace rt_period {
enum FieldIndex : std::size_t { kPrefix, kSeq, kCadence, kFirstDay, kLastDay, kZero, kFieldCount };
}  // namespace rt_period

// One running day of a train, a period of its own from that day to that day.
inline constexpr CRecordLayout<rt_period::kFieldCount> kRtPeriod(
    "RT_PERIOD.TXT", 37,
    {PrefixField(),
     NumberField(rt_period::kSeq, "numero progressivo del treno", 6, "progressivo treno"),
     FixedField(rt_period::kCadence, "codice della cadenza", 10, kCadenceCode),
     DateField(rt_period::kFirstDay, "primo giorno"),
     DateField(rt_period::kLastDay, "ultimo giorno"),
     FixedField(rt_period::kZero, "campo zero", 1, "0")});
static_assert(kRtPeriod.WidthSum() == kRtPeriod.Length(), "RT_PERIOD.TXT: widths and length");
static_assert(kRtPeriod.FieldsSound());

}  // namespace fenwara::record
