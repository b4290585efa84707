// RT_CADEN.TXT: the one cadence record, the same in every communication.
#include "check/check_texts.h"
#include "check/file_checks.h"
#include "check/record_fields.h"
#include "check/record_layout.h"
#include "record/rt_caden_layout.h"

namespace fenwara::check {

// Judges the first record field by field, and only if it fits the layout. Any later record costs
// one fault at its own line, its fields unread.
void CheckRtCaden(const std::string& folder, CFileFaults& faults) {
  CRecordLines lines(faults, false);
  if (!lines.Open(folder)) {
    return;
  }
  RecordLine line;
  if (!lines.Next(line)) {
    faults.Add(1, 1, texts::EmptyCadenceFile());
    return;
  }
  using record::kRtCaden;
  if (RecordOnLayout(faults, line, kRtCaden.Length())) {
    CRecordFields fields(faults, line);
    fields.Fixed(kRtCaden[record::rt_caden::kCadence]);
    fields.Fixed(kRtCaden[record::rt_caden::kDescription]);
  }
  // Reading on to the end also lets Count() cover the surplus lines.
  while (lines.Next(line)) {
    faults.Add(line.number, 1, texts::RecordAfterTheOnlyOne(kRtCaden.File()));
  }
  faults.SetLinesRead(lines.Count());
}

}  // namespace fenwara::check
