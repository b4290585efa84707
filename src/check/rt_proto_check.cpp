// RT_PROTO.TXT: one protocol record of 74 characters, the communication period in it.
#include "check/check_texts.h"
#include "check/file_checks.h"
#include "check/record_fields.h"
#include "check/record_layout.h"

namespace fenwara::check {

void CheckRtProto(const std::string& folder, CFileFaults& faults, CommunicationFacts& facts) {
  CRecordLines lines(faults, false);
  if (!lines.Open(folder)) {
    return;
  }
  RecordLine line;
  if (!lines.Next(line)) {
    faults.Add(1, 1, Text("file vuoto: manca il record del protocollo"));
    return;
  }
  if (RecordOnLayout(faults, line, 74)) {
    CRecordFields fields(faults, line);
    fields.Date(4, "data di generazione");
    fields.Fixed(12, "000001", "numero della comunicazione");
    const auto first = fields.Date(18, "inizio del periodo");
    const auto last = fields.Date(26, "fine del periodo");
    fields.Fixed(34, Padded("Rotalnet Lendra", 40), "nome dell'operatore");
    if (first && last) {
      if (*last < *first) {
        fields.Fault(26, Text("fine del periodo ") + CompactDate(*last) +
                             Text(" precedente all'inizio ") + CompactDate(*first));
      } else {
        facts.period = CheckedPeriod{*first, *last};
      }
    }
  }
  while (lines.Next(line)) {
    faults.Add(line.number, 1, Text("record in più: RT_PROTO.TXT ne contiene uno solo"));
  }
  faults.SetLinesRead(lines.Count());
}

}  // namespace fenwara::check
