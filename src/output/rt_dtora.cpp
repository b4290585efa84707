#include "output/rt_dtora.h"

#include <algorithm>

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

std::int64_t HoursMinutes(int minuteOfDay) {
  const std::int64_t minute = minuteOfDay;
  return (minute / 60) * 100 + minute % 60;
}

char NameCaseFlag(std::string_view stationName) {
  const bool hasLowerCase = std::any_of(stationName.begin(), stationName.end(),
                                        [](char c) { return c >= 'a' && c <= 'z'; });
  return hasLowerCase ? '0' : '1';
}

std::string FormatRtDtoraRecord(std::size_t seq, TransitPlace place, const CTransit& transit) {
  constexpr std::int64_t kNoTime = 9999;
  std::string record;
  // Room for the longer record of RT_DTORA_TULMA.TXT too, so neither grows while being built.
  record.reserve(160);
  record.append("0163");
  AppendZeroPaddedField(record, static_cast<std::int64_t>(seq), 6, "progressivo treno");
  AppendZeroPaddedField(record, static_cast<std::int64_t>(place.index), 4, "numero transito");
  AppendLeftAlignedField(record, transit.m_stationCode, 10, "codice stazione");
  record.append("000000");
  record.append(10, ' ');
  AppendLeftAlignedField(record, transit.m_stationName, 40, "nome stazione");
  AppendLeftAligned(record, "", 40);
  AppendZeroPaddedField(record, transit.m_metres, 8, "metri");
  AppendZeroPaddedField(record, place.first ? kNoTime : HoursMinutes(transit.m_arrival), 4,
                        "ora di arrivo");
  AppendZeroPaddedField(record, place.last ? kNoTime : HoursMinutes(transit.m_departure), 4,
                        "ora di partenza");
  record.push_back(NameCaseFlag(transit.m_stationName));
  record.push_back('0');
  record.push_back(transit.m_stopTypeT == 1 ? '1' : '0');
  return record;
}

}  // namespace output

int CCommunicationGenerator::WriteRtDtora(const std::string& folder, ProgressBarId bar,
                                          const CTimetable& timetable, int /*numberChangeMode*/,
                                          int nonPassengerMode) {
  return output::WriteTrainItems(
      m_frame, folder, m_staging, bar, output::kRtDtoraFile, timetable, nonPassengerMode,
      output::TransitCount,
      [](const CTrain& train, std::size_t seq, bool leftOut, output::CWriterFile& file,
         output::CWriterProgress& progress) {
        const std::size_t count = train.m_transits.size();
        for (std::size_t index = 0; index < count; ++index) {
          progress.Advance();
          if (leftOut) {
            continue;
          }
          const output::TransitPlace place{index, index == 0, index + 1 == count};
          if (!file.WriteLine(output::FormatRtDtoraRecord(seq, place, train.m_transits[index]))) {
            return false;
          }
        }
        return true;
      });
}

}  // namespace fenwara
