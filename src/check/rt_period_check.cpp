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
    std::optional<std::int64_t> seq;
    std::optional<CCalendarDate> day;
    const bool sameHead = line.bytesSound && line.characters == kRtPeriod.Length() && m_soundHead &&
                          line.text.substr(0, kHead) == *m_soundHead;
    if (sameHead) {
      // Prefix, train and cadence are those of the record before, already found sound: the
      // rest of the train's days go through here.
      seq = m_seq;
      day = fields.Date(kRtPeriod[field::kFirstDay]);
      if (fields.At(kRtPeriod[field::kLastDay]) != fields.At(kRtPeriod[field::kFirstDay]) ||
          fields.At(kRtPeriod[field::kZero]) != kRtPeriod[field::kZero].fixed) {
        CheckDays(fields, day);
      }
    } else if (RecordOnLayout(m_faults, line, kRtPeriod.Length())) {
      const std::uint64_t faultsBefore = m_faults.Count();
      seq = fields.Number(kRtPeriod[field::kSeq]);
      fields.Fixed(kRtPeriod[field::kCadence]);
      if (m_faults.Count() == faultsBefore) {
        m_soundHead = std::string(line.text.substr(0, kHead));
      }
      day = fields.Date(kRtPeriod[field::kFirstDay]);
      CheckDays(fields, day);
    } else {
      seq = ParseNumber(FieldOf(line.text, kRtPeriod[field::kSeq]), false);
      day = ParseCompactDate(FieldOf(line.text, kRtPeriod[field::kFirstDay]));
    }

    if (!seq) {
      return;
    }
    const bool newTrain = !m_seq || *m_seq != *seq;
    if (newTrain) {
      if (m_seq && *seq < *m_seq) {
        fields.Fault(kRtPeriod[field::kSeq],
                     Text("treno ") + SeqText(*seq) + Text(" dopo il treno ") + SeqText(*m_seq) +
                         Text(": ordine diverso da quello di RT_HDORA.TXT"));
      }
      m_seq = seq;
      m_previousDay.reset();
      m_index = m_facts.headersRead ? m_facts.FindTrainIndex(*seq) : CommunicationFacts::kNoTrain;
      m_train = m_index != CommunicationFacts::kNoTrain ? &m_facts.trains[m_index] : nullptr;
      if (m_facts.headersRead && !m_facts.HasHeader(*seq)) {
        fields.Fault(kRtPeriod[field::kSeq],
                     Text("treno ") + SeqText(*seq) + Text(" assente da RT_HDORA.TXT"));
      }
    }
    if (!day) {
      return;
    }
    if (m_facts.period && (*day < m_facts.period->first || m_facts.period->last < *day)) {
      fields.Fault(kRtPeriod[field::kFirstDay],
                   Text("giorno ") + CompactDate(*day) +
                       Text(" fuori dal periodo della comunicazione (") +
                       CompactDate(m_facts.period->first) + Text(" - ") +
                       CompactDate(m_facts.period->last) + Text(")"));
    }
    if (m_previousDay && !(*m_previousDay < *day)) {
      fields.Fault(kRtPeriod[field::kFirstDay],
                   Text("giorno ") + CompactDate(*day) +
                       Text(" non successivo al giorno precedente del treno (") +
                       CompactDate(*m_previousDay) + Text(")"));
    }
    m_previousDay = day;
    if (m_train != nullptr && !m_train->daysNotKept &&
        !m_facts.runningDays.Add(m_index, m_train->dayRun, day->Serial())) {
      m_train->daysNotKept = true;
      if (!m_facts.daysOverflowTold) {
        m_facts.daysOverflowTold = true;
        m_faults.AddNotice(line.number, kRtPeriod[field::kFirstDay].start + 1,
                           Text("giorni di circolazione oltre il limite del controllo: da "
                                "questo treno GIORNI, KM TOT., DURATA TOT., PERIODO e i giorni dei "
                                "mesi di FoglioRiepilogo.TXT sono confrontati solo per i treni di "
                                "cui sono stati tenuti tutti i giorni"));
      }
    }
  }

 private:
  // Record prefix, train sequence number and cadence code.
  static constexpr std::size_t kHead = kRtPeriod[field::kFirstDay].start;

  // Every period is one day: the last day is the first day's text again; then the "0".
  static void CheckDays(CRecordFields& fields, const std::optional<CCalendarDate>& day) {
    if (fields.At(kRtPeriod[field::kLastDay]) != fields.At(kRtPeriod[field::kFirstDay])) {
      const auto lastDay = fields.Date(kRtPeriod[field::kLastDay]);
      if (day && lastDay) {
        fields.Fault(kRtPeriod[field::kLastDay], Text("ultimo giorno ") + CompactDate(*lastDay) +
                                                     Text(" diverso dal primo ") +
                                                     CompactDate(*day));
      }
    }
    fields.Fixed(kRtPeriod[field::kZero]);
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
