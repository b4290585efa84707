/*
 * Describes the RT_PROTO.TXT record as a compile-time constant, in which the three dates vary and
 * the communication number and operator are fixed texts.
 */
#pragma once

#include "record/record_layout.h"

namespace fenwara::record {

namespace rt_proto {
enum FieldIndex : std::size_t {
  kPrefix,
  kGenerationDate,
  kCommunicationNumber,
  kPeriodStart,
  kPeriodEnd,
  kOperator,
  kFieldCount
};
}  // namespace rt_proto

// The protocol record: the generation date, the period and the operator.
inline constexpr CRecordLayout<rt_proto::kFieldCount> kRtProto(
    "RT_PROTO.TXT", 74,
    {PrefixField(), DateField(rt_proto::kGenerationDate, "data di generazione"),
     FixedField(rt_proto::kCommunicationNumber, "numero della comunicazione", 6, "000001"),
     DateField(rt_proto::kPeriodStart, "inizio del periodo"),
     DateField(rt_proto::kPeriodEnd, "fine del periodo"),
     FixedField(rt_proto::kOperator, "nome dell'operatore", 40, "Rotalnet Lendra")});
// The number and the operator take 46 of the 74 positions, leaving 28: a prefix of 4 and three
// dates of 8.
static_assert(kRtProto.WidthSum() == kRtProto.Length(), "RT_PROTO.TXT: widths and length");
static_assert(kRtProto.FieldsSound());

}  // namespace fenwara::record
