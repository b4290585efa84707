// RT_PERIOD.TXT: one record of 37 characters per running day of a written train, train by
// train in the order of RT_HDORA.TXT, each day inside the communication period and the days
// of a train ascending.
#include "check/check_texts.h"
#include "check/file_checks.h"
#include "check/record_fields.h"
#include "check/record_layout.h"
#include "record/rt_period_layout.h"

namespace fenwara::check {
namespace {

using record::kRtPeriod;
namespace field = record::rt_period;

class CRunningDayStream {
 public:
  CRunningDayStream(CFileFaults& faults, CommunicationFacts& facts)
      : m_faults(faults), m_facts(facts) {}

  void Visit(const RecordLine& line) {
    CRecordFields fields(m_faults, line);
    const TrainDay read = Read(fields, line);
    if (!read.seq) {
      return;
    }
    if (!m_seq || *m_seq != *read.seq) {
      StartTrain(fields, *read.seq);
    }
    if (!read.day) {
      return;
    }
    CheckDay(fields, *read.day);
    KeepDay(line.number, *read.day);
  }

 private:
  // Record prefix, train sequence number and cadence code.
  static constexpr std::size_t kHead = kRtPeriod[field::kFirstDay].start;

  // What a record says: whose running day, and which day; nothing where a field cannot say.
  struct TrainDay {
    std::optional<std::int64_t> seq;
    std::optional<CCalendarDate> day;
  };

  // The train and the day of a record, its fields judged; those of a record off its layout
  // (reported as such) are read as far as they can be, and not judged.
  TrainDay Read(CRecordFields& fields, const RecordLine& line) {
    if (line.bytesSound && line.characters == kRtPeriod.Length() && m_soundHead &&
        line.text.substr(0, kHead) == *m_soundHead) {
      return ReadAfterSameHead(fields);
    }
    if (RecordOnLayout(m_faults, line, kRtPeriod.Length())) {
      return ReadOnLayout(fields, line);
    }
    return {ParseNumber(FieldOf(line.text, kRtPeriod[field::kSeq]), false),
            ParseCompactDate(FieldOf(line.text, kRtPeriod[field::kFirstDay]))};
  }

  // Prefix, train and cadence are those of the record before, already found sound: the rest of
  // the train's days go through here.
  TrainDay ReadAfterSameHead(CRecordFields& fields) {
    const auto day = fields.Date(kRtPeriod[field::kFirstDay]);
    if (fields.At(kRtPeriod[field::kLastDay]) != fields.At(kRtPeriod[field::kFirstDay]) ||
        fields.At(kRtPeriod[field::kZero]) != kRtPeriod[field::kZero].fixed) {
      CheckDays(fields, day);
    }
    return {m_seq, day};
  }

  // A record whose head is judged field by field; a sound head is kept for the records after.
  TrainDay ReadOnLayout(CRecordFields& fields, const RecordLine& line) {
    const std::uint64_t faultsBefore = m_faults.Count();
    const auto seq = fields.Number(kRtPeriod[field::kSeq]);
    fields.Fixed(kRtPeriod[field::kCadence]);
    if (m_faults.Count() == faultsBefore) {
      m_soundHead = std::string(line.text.substr(0, kHead));
    }
    const auto day = fields.Date(kRtPeriod[field::kFirstDay]);
    CheckDays(fields, day);
    return {seq, day};
  }

  // Every period is one day: the last day is the first day's text again; then the "0".
  static void CheckDays(CRecordFields& fields, const std::optional<CCalendarDate>& day) {
    const record::Field& lastDayField = kRtPeriod[field::kLastDay];
    if (fields.At(lastDayField) != fields.At(kRtPeriod[field::kFirstDay])) {
      const auto lastDay = fields.Date(lastDayField);
      if (day && lastDay) {
        fields.Fault(lastDayField, texts::LastDayDiffers(lastDayField, *lastDay, *day));
      }
    }
    fields.Fixed(kRtPeriod[field::kZero]);
  }

  // The first record of a train: the train's order and header.
  void StartTrain(CRecordFields& fields, std::int64_t seq) {
    if (m_seq && seq < *m_seq) {
      fields.Fault(kRtPeriod[field::kSeq], texts::TrainOutOfHeaderOrder(seq, *m_seq));
    }
    m_seq = seq;
    m_previousDay.reset();
    m_index = m_facts.headersRead ? m_facts.FindTrainIndex(seq) : CommunicationFacts::kNoTrain;
    m_train = m_index != CommunicationFacts::kNoTrain ? &m_facts.trains[m_index] : nullptr;
    if (m_facts.headersRead && !m_facts.HasHeader(seq)) {
      fields.Fault(kRtPeriod[field::kSeq], texts::TrainWithoutHeader(seq));
    }
  }

  // The day inside the period, and after the train's day before.
  void CheckDay(CRecordFields& fields, const CCalendarDate& day) {
    const std::optional<CheckedPeriod>& period = m_facts.period;
    if (period && (day < period->first || period->last < day)) {
      fields.Fault(kRtPeriod[field::kFirstDay],
                   texts::DayOutsidePeriod(day, period->first, period->last));
    }
    if (m_previousDay && !(*m_previousDay < day)) {
      fields.Fault(kRtPeriod[field::kFirstDay], texts::DayNotAfterPrevious(day, *m_previousDay));
    }
    m_previousDay = day;
  }

  // The day among the train's, for the sheet; past the bound of days kept, the train's days
  // are no longer judged, and the first train so is told.
  void KeepDay(std::uint64_t line, const CCalendarDate& day) {
    if (m_train == nullptr || m_train->daysNotKept ||
        m_facts.runningDays.Add(m_index, m_train->dayRun, day.Serial())) {
      return;
    }
    m_train->daysNotKept = true;
    if (!m_facts.daysOverflowTold) {
      m_facts.daysOverflowTold = true;
      m_faults.AddNotice(line, kRtPeriod[field::kFirstDay].start + 1, texts::TooManyRunningDays());
    }
  }

  CFileFaults& m_faults;
  std::optional<std::string> m_soundHead;
  CommunicationFacts& m_facts;
  std::optional<std::int64_t> m_seq;
  std::optional<CCalendarDate> m_previousDay;
  TrainFacts* m_train = nullptr;
  std::uint32_t m_index = CommunicationFacts::kNoTrain;  // of m_train
};

}  // namespace

void CheckRtPeriod(const std::string& folder, CFileFaults& faults, CommunicationFacts& facts) {
  CRecordLines lines(faults, false);
  if (!lines.Open(folder)) {
    return;
  }
  facts.runningDaysRead = true;
  if (facts.period) {
    facts.runningDays.SetPeriod(facts.period->first.Serial(), facts.period->last.Serial());
  }
  CRunningDayStream stream(faults, facts);
  RecordLine line;
  while (lines.Next(line)) {
    stream.Visit(line);
  }
  faults.SetLinesRead(lines.Count());
}

}  // namespace fenwara::check
