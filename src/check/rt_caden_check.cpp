// RT_CADEN.TXT: the one cadence record, the same in every communication.
#include "check/check_texts.h"
#include "check/file_checks.h"
#include "check/record_fields.h"
#include "check/record_layout.h"

namespace fenwara::check {

void CheckRtCaden(const std::string& folder, CFileFaults& faults) {
  CRecordLines lines(faults, false);
  if (!lines.Open(folder)) {
    return;
  }
  RecordLine line;
  if (!lines.Next(line)) {
    faults.Add(1, 1, Text("file vuoto: manca il record della cadenza"));
    return;
  }
  if (RecordOnLayout(faults, line, 74)) {
    CRecordFields fields(faults, line);
    fields.Fixed(4, kCadenceField, "codice della cadenza");
    fields.Fixed(14, Padded("Cadenza Unificata", 60), "descrizione della cadenza");
  }
  while (lines.Next(line)) {
    faults.Add(line.number, 1, Text("record in più: RT_CADEN.TXT ne contiene uno solo"));
  }
  faults.SetLinesRead(lines.Count());
}

}  // namespace fenwara::check
