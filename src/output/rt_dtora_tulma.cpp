/*
 * Writes one record per transit: the fields of the RT_DTORA record, then a region label and the
 * train's number at arrival and at departure. A CContractSection made anew for each train carries
 * the state from one transit to the next, so the transits have to be walked in route order. Each
 * label is settled before the record that shows it is formatted.
 */
#include "output/rt_dtora_tulma.h"

#include <cstdint>
#include <vector>

#include "model/timetable.h"
#include "output/communication_generator.h"
#include "output/fixed_width.h"
#include "output/output_texts.h"
#include "output/train_items_writer.h"
#include "output/train_selection.h"
#include "output/writer_file.h"
#include "output/writer_progress.h"
#include "record/field_writer.h"

namespace fenwara {
namespace output {

std::string_view CContractSection::LabelOf(const Transit& transit) {
  if (m_contract == nullptr) {
    return kOutsideContractLabel;
  }
  // Opening and closing are both tested in one call. With a contract from A at minute 480 to C at
  // 540, A turns m_inside on, the transits between find it on, and C still gets the inside label
  // but turns it off for those after it. Passing A at another minute opens nothing.
  if (!m_inside) {
    m_inside =
        transit.stationCode == m_contract->fromCode && transit.departure == m_contract->departure;
    if (!m_inside) {
      return kOutsideContractLabel;
    }
  }
  // The transit that ends the section still belongs to it.
  if (transit.stationCode == m_contract->toCode && transit.arrival == m_contract->arrival) {
    m_inside = false;
  }
  return kInsideContractLabel;
}

void AppendRtDtoraTulmaRecord(std::string& text, std::size_t seq, TransitPlace place,
                              const Transit& transit, int trainNumber,
                              std::string_view regionLabel) {
  using record::kRtDtoraTulma;
  namespace field = record::rt_dtora_tulma;
  static const std::string blank = record::BlankRecord(kRtDtoraTulma);
  const std::string number = DecimalText(trainNumber);
  record::CRecordInPlace record(text, blank);
  // This places its fields by the kRtDtora layout inside a longer record, so the shared fields
  // must lie at the same places in both layouts.
  PutRtDtoraFields(record, seq, place, transit);
  record.PutText(kRtDtoraTulma[field::kRegionLabel], regionLabel);
  // Train 9612 with three transits shows "--" and 9612 at the first, 9612 twice at the second, and
  // 9612 and "--" at the last.
  record.PutText(kRtDtoraTulma[field::kNumberAtArrival], place.first ? field::kNoNumber : number);
  record.PutText(kRtDtoraTulma[field::kNumberAtDeparture], place.last ? field::kNoNumber : number);
}

std::string FormatRtDtoraTulmaRecord(std::size_t seq, TransitPlace place, const Transit& transit,
                                     int trainNumber, std::string_view regionLabel) {
  std::string text;
  text.reserve(record::kRtDtoraTulma.Length());  // the whole record in one allocation
  AppendRtDtoraTulmaRecord(text, seq, place, transit, trainNumber, regionLabel);
  return text;
}

}  // namespace output

MaybeFailure CCommunicationGenerator::WriteRtDtoraTulma(const std::string& folder,
                                                        const CTimetable& timetable,
                                                        OtherTrains otherTrains) {
  return output::WriteTrainItems(
      m_progress, folder, m_staging, output::kRtDtoraTulmaFile, timetable, otherTrains,
      output::TransitCount, [](const CTrain& train, std::size_t seq, output::CRecordSink& sink) {
        output::CContractSection section(train.Contract());
        const std::vector<Transit>& transits = train.Transits();
        const std::size_t count = transits.size();
        for (std::size_t index = 0; index < count; ++index) {
          const Transit& transit = transits[index];
          const output::TransitPlace place{index, index == 0, index + 1 == count};
          // Asked for outside the function given to the sink, so that the section moves on once
          // per transit and in order, however the sink uses that function.
          const std::string_view label = section.LabelOf(transit);
          sink.AddFormatted([&](std::string& text) {
            output::AppendRtDtoraTulmaRecord(text, seq, place, transit, train.Number(), label);
          });
        }
      });
}

}  // namespace fenwara
