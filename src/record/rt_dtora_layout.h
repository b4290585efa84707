/*
 * Describes the RT_DTORA.TXT record of one train stopping at or passing one station as a
 * compile-time constant. The enumerators number the fields in layout order, and the layout ties
 * each of them to a width and a filling. The same constant is the base that the RT_DTORA_TULMA.TXT
 * layout extends.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "record/record_layout.h"

namespace fenwara::record {

namespace rt_dtora {
enum FieldIndex : std::size_t {
  kPrefix,
  kSeq,
  kTransitIndex,
  kStationCode,
  kFixedPart,
  kStationName,
  kBlank,
  kMetres,
  kArrival,
  kDeparture,
  kNameCase,
  kZero,
  kStopTypeT,
  // Must stay last: it sizes the layout, and the extended record numbers its first own field from
  // it, here 13.
  kFieldCount
};
// The arrival of a train's first transit and the departure of its last.
inline constexpr std::int64_t kNoTime = 9999;
}  // namespace rt_dtora

// The detail record of one transit.
inline constexpr CRecordLayout<rt_dtora::kFieldCount> kRtDtora(
    "RT_DTORA.TXT", 139,
    {PrefixField(),
     NumberField(rt_dtora::kSeq, "numero progressivo del treno", 6, "progressivo treno"),
     NumberField(rt_dtora::kTransitIndex, "numero del transito", 4, "numero transito"),
     TextField(rt_dtora::kStationCode, "codice della stazione", 10, Fill::SpacesAfter,
               "codice stazione"),
     FixedField(rt_dtora::kFixedPart, "campo fisso", 16, "000000"),
     TextField(rt_dtora::kStationName, "nome della stazione", 40, Fill::SpacesAfter,
               "nome stazione"),
     FixedField(rt_dtora::kBlank, "campo vuoto", 40, ""),
     NumberField(rt_dtora::kMetres, "progressiva in metri", 8, "metri"),
     TimeField(rt_dtora::kArrival, "orario di arrivo", "ora di arrivo"),
     TimeField(rt_dtora::kDeparture, "orario di partenza", "ora di partenza"),
     TextField(rt_dtora::kNameCase, "indicatore di nome senza minuscole", 1, Fill::SpacesAfter),
     FixedField(rt_dtora::kZero, "campo zero", 1, "0"),
     TextField(rt_dtora::kStopTypeT, "indicatore di fermata di tipo T", 1, Fill::SpacesAfter)});
// The widths written out add up to 127, the prefix takes 4 and the two times 4 each: 139. A change
// of width here also moves the 158 of the extended record.
static_assert(kRtDtora.WidthSum() == kRtDtora.Length(), "RT_DTORA.TXT: widths and length");
static_assert(kRtDtora.FieldsSound());

}  // namespace fenwara::record
