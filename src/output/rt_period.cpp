#include "output/rt_period.h"

#include <cstdint>
#include <iterator>

#include "model/timetable.h"
#include "output/communication_generator.h"
#include "output/output_texts.h"
#include "output/train_items_writer.h"
#include "output/train_selection.h"
#include "output/writer_file.h"
#include "output/writer_progress.h"
#include "record/record_in_place.h"

namespace fenwara {
namespace output {

namespace {

using record::kRtPeriod;
namespace field = record::rt_period;

// The record with the fields before the days, which are the same in every record of a train.
std::string TrainBlank(std::size_t seq) {
  static const std::string blank = record::BlankRecord(kRtPeriod);
  std::string trainBlank;
  record::CRecordInPlace record(trainBlank, blank);
  record.PutNumber(kRtPeriod[field::kSeq], static_cast<std::int64_t>(seq));
  return trainBlank;
}

void AppendDayRecord(std::string& text, const std::string& trainBlank, const RunningDay& day) {
  record::CRecordInPlace record(text, trainBlank);
  const record::Field& first = kRtPeriod[field::kFirstDay];
  const record::Field& last = kRtPeriod[field::kLastDay];
  if (day.year >= 0 && day.year <= 9999 && day.month >= 1 && day.month <= 12 && day.day >= 1 &&
      day.day <= 31) {
    // yyyymmdd is the number of eight digits year × 10000 + month × 100 + day.
    const std::int64_t digits = std::int64_t{day.year} * 10000 + day.month * 100 + day.day;
    record.PutNumber(first, digits);
    record.PutNumber(last, digits);
  } else {
    const std::string date = FormatCompactDate(day.year, day.month, day.day);
    record.PutText(first, date);
    record.PutText(last, date);
  }
}

}  // namespace

void AppendRtPeriodRecords(CRecordSink& sink, std::size_t seq, const CRunningDays& days) {
  if (days.empty()) {
    return;
  }
  // A field that does not fit stops the writer at the train's first record, as it would if
  // each record were made whole.
  std::string trainBlank;
  sink.AddFormatted([&](std::string& text) {
    trainBlank = TrainBlank(seq);
    AppendDayRecord(text, trainBlank, days.Front());
  });
  for (auto day = std::next(days.begin()); day != days.end(); ++day) {
    sink.AddFormatted([&](std::string& text) { AppendDayRecord(text, trainBlank, *day); });
  }
}

std::string FormatRtPeriodRecord(std::size_t seq, const RunningDay& day) {
  std::string text;
  AppendDayRecord(text, TrainBlank(seq), day);
  return text;
}

}  // namespace output

MaybeFailure CCommunicationGenerator::WriteRtPeriod(const std::string& folder,
                                                    const CTimetable& timetable,
                                                    OtherTrains otherTrains) {
  return output::WriteTrainItems(
      m_progress, folder, m_staging, output::kRtPeriodFile, timetable, otherTrains,
      output::RunningDayCount, [](const CTrain& train, std::size_t seq, output::CRecordSink& sink) {
        output::AppendRtPeriodRecords(sink, seq, train.RunningDays());
      });
}

}  // namespace fenwara
