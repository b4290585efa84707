// RT_PROTO.TXT: one protocol record of 74 characters, the communication period in it.
#include "check/check_texts.h"
#include "check/file_checks.h"
#include "check/record_fields.h"
#include "check/record_layout.h"
#include "record/rt_proto_layout.h"

namespace fenwara::check {
namespace {

using record::kRtProto;
namespace field = record::rt_proto;

}  // namespace

// Besides judging the one record, fills facts.period, which the calendar and running-day checks
// compare their days with.
void CheckRtProto(const std::string& folder, CFileFaults& faults, CommunicationFacts& facts) {
  CRecordLines lines(faults, false);
  if (!lines.Open(folder)) {
    return;
  }
  RecordLine line;
  if (!lines.Next(line)) {
    faults.Add(1, 1, texts::EmptyProtocolFile());
    return;
  }
  if (RecordOnLayout(faults, line, kRtProto.Length())) {
    CRecordFields fields(faults, line);
    // The parsed date is dropped: the call is made for the fault it reports.
    fields.Date(kRtProto[field::kGenerationDate]);
    fields.Fixed(kRtProto[field::kCommunicationNumber]);
    const auto first = fields.Date(kRtProto[field::kPeriodStart]);
    const auto last = fields.Date(kRtProto[field::kPeriodEnd]);
    fields.Fixed(kRtProto[field::kOperator]);
    // The period is kept only when both dates could be read and do not run backwards; a single
    // day, first equal to last, passes. Otherwise facts.period is left as it came, and checks that
    // find it empty skip their comparisons with the period.
    if (first && last) {
      if (*last < *first) {
        const record::Field& endField = kRtProto[field::kPeriodEnd];
        fields.Fault(endField, texts::PeriodEndsBeforeItStarts(endField, *last, *first));
      } else {
        facts.period = CheckedPeriod{*first, *last};
      }
    }
  }
  while (lines.Next(line)) {
    faults.Add(line.number, 1, texts::RecordAfterTheOnlyOne(kRtProto.File()));
  }
  faults.SetLinesRead(lines.Count());
}

}  // namespace fenwara::check
