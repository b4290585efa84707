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
#include "record/field_writer.h"

namespace fenwara {
namespace output {

namespace {

using record::kRtPeriod;
namespace field = record::rt_period;

// The fields before the days: the same in every record of a train.
void AppendTrainPart(std::string& text, std::size_t seq) {
  record::AppendFixed(text, kRtPeriod[field::kPrefix]);
  record::AppendNumber(text, kRtPeriod[field::kSeq], static_cast<std::int64_t>(seq));
  record::AppendFixed(text, kRtPeriod[field::kCadence]);
}

void AppendDayPart(std::string& text, const CRunningDay& day) {
  const std::string date = FormatCompactDate(day.m_year, day.m_month, day.m_day);
  record::AppendText(text, kRtPeriod[field::kFirstDay], date);
  record::AppendText(text, kRtPeriod[field::kLastDay], date);
  record::AppendFixed(text, kRtPeriod[field::kZero]);
}

}  // namespace

void AppendRtPeriodRecords(CRecordSink& sink, std::size_t seq, const CRunningDays& days) {
  if (days.empty()) {
    return;
  }
  // A field that does not fit stops the writer at the train's first record, as it would if
  // each record were made whole.
  std::string trainPart;
  sink.AddFormatted([&](std::string& text) {
    AppendTrainPart(trainPart, seq);
    text.append(trainPart);
    AppendDayPart(text, days.Front());
  });
  for (auto day = std::next(days.begin()); day != days.end(); ++day) {
    sink.AddFormatted([&](std::string& text) {
      text.append(trainPart);
      AppendDayPart(text, *day);
    });
  }
}

std::string FormatRtPeriodRecord(std::size_t seq, const CRunningDay& day) {
  std::string text;
  text.reserve(record::kRtPeriod.Length());  // the whole record in one allocation
  AppendTrainPart(text, seq);
  AppendDayPart(text, day);
  return text;
}

}  // namespace output

int CCommunicationGenerator::WriteRtPeriod(const std::string& folder, ProgressBarId bar,
                                           const CTimetable& timetable, int /*numberChangeMode*/,
                                           int nonPassengerMode) {
  return output::WriteTrainItems(
      m_frame, folder, m_staging, bar, output::kRtPeriodFile, timetable, nonPassengerMode,
      output::RunningDayCount, [](const CTrain& train, std::size_t seq, output::CRecordSink& sink) {
        output::AppendRtPeriodRecords(sink, seq, train.m_runningDays);
      });
}

}  // namespace fenwara
