/*
 * Writes one record for each day of the timetable's period, both ends included. The days are
 * counted from the two dates before the file is created, so that the progress total is set first;
 * the same dates then drive the loop that formats and writes one day at a time. A failed creation
 * or write ends the writer at once with the file's failure.
 */
#include "output/rt_calen.h"

#include <cstdint>

#include "model/timetable.h"
#include "output/communication_generator.h"
#include "output/output_texts.h"
#include "output/writer_file.h"
#include "output/writer_progress.h"
#include "record/field_writer.h"

namespace fenwara {
namespace output {

std::string FormatRtCalenRecord(const CCalendarDate& day) {
  using record::kRtCalen;
  namespace field = record::rt_calen;
  std::string text;
  record::AppendFixed(text, kRtCalen[field::kPrefix]);
  record::AppendText(text, kRtCalen[field::kDay], FormatCompactDate(day));
  record::AppendFixed(text, kRtCalen[field::kBlank]);
  record::AppendFixed(text, kRtCalen[field::kCadence]);
  return text;
}

}  // namespace output

MaybeFailure CCommunicationGenerator::WriteRtCalen(const std::string& folder,
                                                   const CTimetable& timetable) {
  const CCalendarDate first = timetable.PeriodFirst();
  const CCalendarDate last = timetable.PeriodLast();
  m_progress.ShowStage(output::texts::WriterStatus(output::kRtCalenFile));
  output::CWriterProgress progress(m_progress);
  progress.ShowStart();

  // The walk below visits every day from first to last: as many as their distance plus one,
  // none when either date is invalid or the period is reversed.
  const bool walkable = first < last || first == last;
  // A period from the 1st to the 3rd of a month gives 2 + 1 = 3. A reversed period must not reach
  // the subtraction, since the cast would turn a negative distance into a huge total.
  progress.SetTotal(walkable ? static_cast<std::uint64_t>(last.Serial() - first.Serial()) + 1 : 0);

  output::CWriterFile file(folder, output::kRtCalenFile, m_staging);
  if (!file.Create()) {
    return file.FirstFailure();
  }
  for (CCalendarDate day = first; day < last || day == last; day.AddDay()) {
    progress.Advance();
    if (!file.WriteLine(output::FormatRtCalenRecord(day))) {
      return file.FirstFailure();
    }
  }
  return file.Finish();
}

}  // namespace fenwara
