/*
 * Describes the RT_HDORA.TXT record that introduces one train as a compile-time constant. Measured
 * values and contractual ones sit side by side in fields of equal width, and fixed blanks and
 * zeros hold the positions between the variable fields. The enumerators give the order of the
 * fields, and the layout repeats that order with widths and fillings.
 */
#pragma once

#include "record/record_layout.h"

namespace fenwara::record {

namespace rt_hdora {
enum FieldIndex : std::size_t {
  kPrefix,
  kSeq,
  kTrainNumber,
  kBlankAfterNumber,
  kContracted,
  kZero,
  kMetres,
  kMinutes,
  kContractMetres,
  kContractMinutes,
  kCategory,
  kSeparator,
  kBlankAfterCategory,
  kZeros,
  kRoute,
  // Gives the number of fields, 15, which sizes the layout; a new field goes before it and at the
  // same place in the list below.
  kFieldCount
};
// The train number is zero-padded to this many digits before it is left-aligned in its field.
inline constexpr std::size_t kTrainNumberDigits = 5;
}  // namespace rt_hdora

// The header record of a train.
inline constexpr CRecordLayout<rt_hdora::kFieldCount> kRtHdora(
    "RT_HDORA.TXT", 229,
    {PrefixField(),
     NumberField(rt_hdora::kSeq, "numero progressivo del treno", 6, "progressivo treno"),
     TextField(rt_hdora::kTrainNumber, "numero del treno", 20, Fill::SpacesAfter, "numero treno"),
     FixedField(rt_hdora::kBlankAfterNumber, "campo vuoto", 10, ""),
     NumberField(rt_hdora::kContracted, "indicatore di treno contrattualizzato", 4),
     FixedField(rt_hdora::kZero, "campo zero", 4, "0000"),
     NumberField(rt_hdora::kMetres, "lunghezza in metri", 8, "metri"),
     NumberField(rt_hdora::kMinutes, "tempo di percorrenza", 4, "minuti di percorrenza"),
     NumberField(rt_hdora::kContractMetres, "lunghezza contrattuale", 8, "metri contrattuali"),
     NumberField(rt_hdora::kContractMinutes, "tempo contrattuale", 4, "minuti contrattuali"),
     TextField(rt_hdora::kCategory, "categoria", 10, Fill::SpacesAfter),
     FixedField(rt_hdora::kSeparator, "separatore", 1, " "),
     FixedField(rt_hdora::kBlankAfterCategory, "campo vuoto", 20, ""),
     FixedField(rt_hdora::kZeros, "campo zero", 6, "000000"),
     TextField(rt_hdora::kRoute, "relazione", 120, Fill::SpacesAfter, "percorso")});
// The widths written out add up to 225, of which the route alone takes 120; the prefix brings the
// sum to 229.
static_assert(kRtHdora.WidthSum() == kRtHdora.Length(), "RT_HDORA.TXT: widths and length");
static_assert(kRtHdora.FieldsSound());

}  // namespace fenwara::record
