#include "output/rt_dtora_tulma.h"

#include <cstdint>

#include "model/timetable.h"
#include "output/communication_generator.h"
#include "output/fixed_width.h"
#include "output/output_texts.h"
#include "output/train_items_writer.h"
#include "output/train_selection.h"
#include "output/writer_file.h"
#include "output/writer_progress.h"

namespace fenwara {
namespace output {

std::string_view CContractSection::LabelOf(const CTransit& transit) {
  if (m_train.m_hasContract != 1) {
    return kOutsideContractLabel;
  }
  if (!m_inside) {
    m_inside = transit.m_stationCode == m_train.m_contractFromCode &&
               transit.m_departure == m_train.m_contractDeparture;
    if (!m_inside) {
      return kOutsideContractLabel;
    }
  }
  // The transit that ends the section still belongs to it.
  if (transit.m_stationCode == m_train.m_contractToCode &&
      transit.m_arrival == m_train.m_contractArrival) {
    m_inside = false;
  }
  return kInsideContractLabel;
}

std::string FormatRtDtoraTulmaRecord(std::size_t seq, TransitPlace place, const CTransit& transit,
                                     int trainNumber, std::string_view regionLabel) {
  const std::string number = DecimalText(trainNumber);
  std::string record = FormatRtDtoraRecord(seq, place, transit);
  AppendRightAlignedField(record, regionLabel, 7, "tratta contrattuale");
  AppendRightAlignedField(record, place.first ? std::string_view("--") : number, 6,
                          "numero treno in arrivo");
  AppendRightAlignedField(record, place.last ? std::string_view("--") : number, 6,
                          "numero treno in partenza");
  return record;
}

}  // namespace output

int CCommunicationGenerator::WriteRtDtoraTulma(const std::string& folder, ProgressBarId bar,
                                               const CTimetable& timetable,
                                               int /*numberChangeMode*/, int nonPassengerMode) {
  return output::WriteTrainItems(
      m_frame, folder, m_staging, bar, output::kRtDtoraTulmaFile, timetable, nonPassengerMode,
      output::TransitCount,
      [](const CTrain& train, std::size_t seq, bool leftOut, output::CWriterFile& file,
         output::CWriterProgress& progress) {
        output::CContractSection section(train);
        const std::size_t count = train.m_transits.size();
        for (std::size_t index = 0; index < count; ++index) {
          progress.Advance();
          if (leftOut) {
            continue;
          }
          const CTransit& transit = train.m_transits[index];
          const output::TransitPlace place{index, index == 0, index + 1 == count};
          const std::string_view label = section.LabelOf(transit);
          if (!file.WriteLine(
                  output::FormatRtDtoraTulmaRecord(seq, place, transit, train.m_number, label))) {
            return false;
          }
        }
        return true;
      });
}

}  // namespace fenwara
