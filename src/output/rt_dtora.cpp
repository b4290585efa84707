/*
 * Writes one detail record per transit of the trains that WriteTrainItems does not leave out. The
 * function given to it works out each transit's place in the train and hands the sink another
 * function, which appends the record to the text the sink supplies. The fields are put in by
 * PutRtDtoraFields, which works on a record already opened, so that a longer record beginning with
 * the same fields can use it too.
 */
#include "output/rt_dtora.h"

#include <algorithm>
#include <vector>

#include "model/timetable.h"
#include "output/communication_generator.h"
#include "output/output_texts.h"
#include "output/train_items_writer.h"
#include "output/train_selection.h"
#include "output/writer_file.h"
#include "output/writer_progress.h"
#include "record/record_in_place.h"
#include "record/rt_dtora_tulma_layout.h"

namespace fenwara {
namespace output {

std::int64_t HoursMinutes(int minuteOfDay) {
  const std::int64_t minute = minuteOfDay;
  // Minute 485 gives 8 whole hours and 5 minutes over, so 8 * 100 + 5 = 805. Nothing wraps at
  // midnight: minute 1445 gives 2405.
  return (minute / 60) * 100 + minute % 60;
}

char NameCaseFlag(std::string_view stationName) {
  const bool hasLowerCase = std::any_of(stationName.begin(), stationName.end(),
                                        [](char c) { return c >= 'a' && c <= 'z'; });
  // Only a lower-case letter found gives '0', so an empty name or one made of digits alone gets
  // '1' as well.
  return hasLowerCase ? '0' : '1';
}

void PutRtDtoraFields(record::CRecordInPlace& record, std::size_t seq, TransitPlace place,
                      const Transit& transit) {
  using record::kRtDtora;
  namespace field = record::rt_dtora;
  const char nameCase = NameCaseFlag(transit.stationName);
  const char stopTypeT = transit.stopTypeT ? '1' : '0';
  record.PutNumber(kRtDtora[field::kSeq], static_cast<std::int64_t>(seq));
  record.PutNumber(kRtDtora[field::kTransitIndex], static_cast<std::int64_t>(place.index));
  record.PutText(kRtDtora[field::kStationCode], transit.stationCode);
  record.PutText(kRtDtora[field::kStationName], transit.stationName);
  record.PutNumber(kRtDtora[field::kMetres], transit.metres);
  // The place decides, not the transit's own times, which are ignored at the ends. In a train of a
  // single transit both first and last are true, so both fields get kNoTime.
  record.PutNumber(kRtDtora[field::kArrival],
                   place.first ? field::kNoTime : HoursMinutes(transit.arrival));
  record.PutNumber(kRtDtora[field::kDeparture],
                   place.last ? field::kNoTime : HoursMinutes(transit.departure));
  // The length of 1 is given because a lone char has no terminator to mark its end.
  record.PutText(kRtDtora[field::kNameCase], std::string_view(&nameCase, 1));
  record.PutText(kRtDtora[field::kStopTypeT], std::string_view(&stopTypeT, 1));
}

void AppendRtDtoraRecord(std::string& text, std::size_t seq, TransitPlace place,
                         const Transit& transit) {
  // Built at the first call and shared by the later ones. Records may be formatted on two threads,
  // and the language initialises a local static once even when both arrive together.
  static const std::string blank = record::BlankRecord(record::kRtDtora);
  record::CRecordInPlace record(text, blank);
  PutRtDtoraFields(record, seq, place, transit);
}

std::string FormatRtDtoraRecord(std::size_t seq, TransitPlace place, const Transit& transit) {
  std::string text;
  text.reserve(record::kRtDtora.Length());  // the whole record in one allocation
  AppendRtDtoraRecord(text, seq, place, transit);
  return text;
}

}  // namespace output

MaybeFailure CCommunicationGenerator::WriteRtDtora(const std::string& folder,
                                                   const CTimetable& timetable,
                                                   OtherTrains otherTrains) {
  return output::WriteTrainItems(
      m_progress, folder, m_staging, output::kRtDtoraFile, timetable, otherTrains,
      output::TransitCount, [](const CTrain& train, std::size_t seq, output::CRecordSink& sink) {
        const std::vector<Transit>& transits = train.Transits();
        const std::size_t count = transits.size();
        for (std::size_t index = 0; index < count; ++index) {
          const output::TransitPlace place{index, index == 0, index + 1 == count};
          sink.AddFormatted([&](std::string& text) {
            output::AppendRtDtoraRecord(text, seq, place, transits[index]);
          });
        }
      });
}

}  // namespace fenwara
