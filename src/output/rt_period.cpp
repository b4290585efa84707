#include "output/rt_period.h"

#include <cstdint>

#include "model/timetable.h"
#include "output/communication_generator.h"
#include "output/fixed_width.h"
#include "output/output_texts.h"
#include "output/rt_caden.h"
#include "output/train_selection.h"
#include "output/writer_file.h"
#include "output/writer_progress.h"

namespace fenwara {
namespace output {

std::string FormatRtPeriodRecord(std::size_t seq, const CRunningDay& day) {
  const std::string date = FormatCompactDate(day.m_year, day.m_month, day.m_day);
  std::string record;
  record.reserve(40);  // the whole record in one allocation
  record.append("0163");
  AppendZeroPadded(record, static_cast<std::int64_t>(seq), 6);
  AppendLeftAligned(record, kCadenceCode, 10);
  AppendRightAligned(record, date, 8);
  AppendRightAligned(record, date, 8);
  record.push_back('0');
  return record;
}

}  // namespace output

int CCommunicationGenerator::WriteRtPeriod(const std::string& folder, ProgressBarId bar,
                                           const CTimetable& timetable, int /*numberChangeMode*/,
                                           int nonPassengerMode) {
  m_frame.ShowStatusText(output::texts::WriterStatus(output::kRtPeriodFile));
  output::CWriterProgress progress(m_frame, bar);
  progress.ShowStart();
  std::uint64_t total = 0;
  for (const CTrain& train : timetable.m_trains) {
    total += train.m_runningDays.size();
  }
  progress.SetTotal(total);

  output::CWriterFile file(m_frame, folder, output::kRtPeriodFile);
  if (!file.Create()) {
    return 0;
  }
  std::size_t seq = 0;
  for (const CTrain& train : timetable.m_trains) {
    const bool leftOut =
        output::TreatmentOf(timetable, train, nonPassengerMode) == output::TrainTreatment::LeftOut;
    for (const CRunningDay day : train.m_runningDays) {
      progress.Advance();
      if (leftOut) {
        continue;
      }
      if (!file.WriteLine(output::FormatRtPeriodRecord(seq, day))) {
        return 0;
      }
    }
    ++seq;
  }
  return file.Close() ? 1 : 0;
}

}  // namespace fenwara
