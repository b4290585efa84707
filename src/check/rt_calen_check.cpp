// RT_CALEN.TXT: one record of 42 characters per day of the communication period, in order.
#include "check/check_texts.h"
#include "check/file_checks.h"
#include "check/record_fields.h"
#include "check/record_layout.h"
#include "record/rt_calen_layout.h"

namespace fenwara::check {
namespace {

using record::kRtCalen;
namespace field = record::rt_calen;

// Follows the days of the file against the days of the period.
class CCalendarWalk {
 public:
  explicit CCalendarWalk(const CheckedPeriod& period)
      : m_expected(period.first), m_last(period.last) {}

  void Visit(CRecordFields& fields, const CCalendarDate& day) {
    if (m_last < m_expected) {
      fields.Fault(kRtCalen[field::kDay], texts::DayPastPeriodEnd(day, m_last));
    } else if (day < m_expected) {
      fields.Fault(kRtCalen[field::kDay], texts::DayRepeatedOrOutOfOrder(day, m_expected));
      return;
    } else if (m_expected < day) {
      const CCalendarDate before = CCalendarDate::FromSerial(day.Serial() - 1);
      fields.Fault(kRtCalen[field::kDay],
                   texts::MissingDays(m_expected, m_last < before ? m_last : before));
    }
    m_expected = CCalendarDate::FromSerial(day.Serial() + 1);
  }

  // After the last record: the days the file never reached.
  void Finish(CFileFaults& faults, std::uint64_t lineAfterLast) const {
    if (!(m_last < m_expected)) {
      faults.Add(lineAfterLast, 1, texts::MissingDays(m_expected, m_last));
    }
  }

 private:
  CCalendarDate m_expected;
  CCalendarDate m_last;
};

}  // namespace

void CheckRtCalen(const std::string& folder, CFileFaults& faults, const CommunicationFacts& facts) {
  CRecordLines lines(faults, false);
  if (!lines.Open(folder)) {
    return;
  }
  std::optional<CCalendarWalk> walk;
  if (facts.period) {
    walk.emplace(*facts.period);
  }
  RecordLine line;
  while (lines.Next(line)) {
    CRecordFields fields(faults, line);
    std::optional<CCalendarDate> day;
    if (RecordOnLayout(faults, line, kRtCalen.Length())) {
      day = fields.Date(kRtCalen[field::kDay]);
      fields.Fixed(kRtCalen[field::kBlank]);
      fields.Fixed(kRtCalen[field::kCadence]);
    } else {
      // Already reported: still follow its day, so that one bad record is one fault.
      day = ParseCompactDate(FieldOf(line.text, kRtCalen[field::kDay]));
    }
    if (walk && day) {
      walk->Visit(fields, *day);
    }
  }
  if (walk) {
    walk->Finish(faults, lines.Count() + 1);
  }
  faults.SetLinesRead(lines.Count());
}

}  // namespace fenwara::check
