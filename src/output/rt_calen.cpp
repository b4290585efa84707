#include "output/rt_calen.h"

#include <cstdint>

#include "model/timetable.h"
#include "output/communication_generator.h"
#include "output/fixed_width.h"
#include "output/output_texts.h"
#include "output/rt_caden.h"
#include "output/writer_file.h"
#include "output/writer_progress.h"

namespace fenwara {
namespace output {

std::string FormatRtCalenRecord(const CCalendarDate& day) {
  std::string record = "0163";
  AppendRightAligned(record, FormatCompactDate(day.Year(), day.Month(), day.Day()), 8);
  AppendLeftAligned(record, "", 20);
  AppendLeftAligned(record, kCadenceCode, 10);
  return record;
}

}  // namespace output

int CCommunicationGenerator::WriteRtCalen(const std::string& folder, ProgressBarId bar,
                                          const CTimetable& timetable) {
  const CCalendarDate first(timetable.PeriodStartYear(), timetable.PeriodStartMonth(),
                            timetable.PeriodStartDay());
  const CCalendarDate last(timetable.PeriodEndYear(), timetable.PeriodEndMonth(),
                           timetable.PeriodEndDay());
  m_frame.ShowStatusText(output::texts::WriterStatus(output::kRtCalenFile));
  output::CWriterProgress progress(m_frame, bar);
  progress.ShowStart();

  // The walk below visits every day from first to last: as many as their distance plus one,
  // none when either date is invalid or the period is reversed.
  const bool walkable = first < last || first == last;
  progress.SetTotal(walkable ? static_cast<std::uint64_t>(last.Serial() - first.Serial()) + 1 : 0);

  output::CWriterFile file(m_frame, folder, output::kRtCalenFile, m_staging);
  if (!file.Create()) {
    return 0;
  }
  for (CCalendarDate day = first; day < last || day == last; day.AddDay()) {
    progress.Advance();
    if (!file.WriteLine(output::FormatRtCalenRecord(day))) {
      return 0;
    }
  }
  return file.Close() ? 1 : 0;
}

}  // namespace fenwara
