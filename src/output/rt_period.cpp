#include "output/rt_period.h"

#include <cstdint>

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

void AppendRtPeriodRecord(std::string& text, std::size_t seq, const CRunningDay& day) {
  const std::string date = FormatCompactDate(day.m_year, day.m_month, day.m_day);
  using record::kRtPeriod;
  namespace field = record::rt_period;
  record::AppendFixed(text, kRtPeriod[field::kPrefix]);
  record::AppendNumber(text, kRtPeriod[field::kSeq], static_cast<std::int64_t>(seq));
  record::AppendFixed(text, kRtPeriod[field::kCadence]);
  record::AppendText(text, kRtPeriod[field::kFirstDay], date);
  record::AppendText(text, kRtPeriod[field::kLastDay], date);
  record::AppendFixed(text, kRtPeriod[field::kZero]);
}

std::string FormatRtPeriodRecord(std::size_t seq, const CRunningDay& day) {
  std::string text;
  text.reserve(record::kRtPeriod.Length());  // the whole record in one allocation
  AppendRtPeriodRecord(text, seq, day);
  return text;
}

}  // namespace output

int CCommunicationGenerator::WriteRtPeriod(const std::string& folder, ProgressBarId bar,
                                           const CTimetable& timetable, int /*numberChangeMode*/,
                                           int nonPassengerMode) {
  return output::WriteTrainItems(
      m_frame, folder, m_staging, bar, output::kRtPeriodFile, timetable, nonPassengerMode,
      output::RunningDayCount, [](const CTrain& train, std::size_t seq, output::CRecordSink& sink) {
        for (const CRunningDay day : train.m_runningDays) {
          sink.AddFormatted(
              [&](std::string& text) { output::AppendRtPeriodRecord(text, seq, day); });
        }
      });
}

}  // namespace fenwara
