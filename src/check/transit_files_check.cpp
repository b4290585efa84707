// RT_DTORA.TXT (139 characters) and RT_DTORA_TULMA.TXT (158): one record per transit, train by
// train in the order of RT_HDORA.TXT, the transits of a train numbered from 0; the first has no
// arrival time and the last no departure (9999). The second file repeats the first record by
// record and adds the region label and the train numbers at arrival and departure.
#include <algorithm>

#include "check/check_texts.h"
#include "check/file_checks.h"
#include "check/record_fields.h"
#include "check/record_layout.h"
#include "record/field_writer.h"
#include "record/fixed_width.h"
#include "record/rt_dtora_tulma_layout.h"

namespace fenwara::check {
namespace {

// RT_DTORA.TXT's fields stand at the same places in RT_DTORA_TULMA.TXT.
using record::kRtDtora;
using record::kRtDtoraTulma;
namespace field = record::rt_dtora;
namespace tulmaField = record::rt_dtora_tulma;

// What the ends of a train write instead of a time and a train number.
const std::string kNoTime = record::DecimalText(field::kNoTime);
const std::string kNoNumber =
    record::Filled(kRtDtoraTulma[tulmaField::kNumberAtArrival], tulmaField::kNoNumber);

std::string TransitIndexText(std::int64_t index) {
  std::string text;
  record::AppendZeroPadded(text, index, kRtDtora[field::kTransitIndex].width);
  return text;
}

// How a stream of RT_DTORA_TULMA.TXT tells the train numbers that differ from the header's.
enum class NumberFaults {
  // All but those that may follow from the header (the first number the transits wrote for
  // the train), held back until the sheet shows whether the header is where it was changed.
  FirstRead,
  // Only those held back, of the trains whose header is not to blame after all.
  HeldBackOnly
};

// The records of one of the two files, followed train by train.
class CTransitStream {
 public:
  CTransitStream(CFileFaults& faults, CommunicationFacts& facts, bool tulma, bool keepsFacts,
                 NumberFaults numberFaults = NumberFaults::FirstRead,
                 CFileFaults* numberFaultsTo = nullptr)
      : m_faults(faults),
        m_facts(facts),
        m_tulma(tulma),
        m_keepsFacts(keepsFacts),
        m_numberFaults(numberFaults),
        m_numberFaultsTo(numberFaultsTo != nullptr ? *numberFaultsTo : faults) {}

  void Visit(const RecordLine& line);
  // After the last record: it was its train's last.
  void Finish() { CloseTrain(); }

 private:
  // What of a record is checked only once the next record shows whether it ended its train.
  struct Pending {
    std::uint64_t line = 0;
    std::string departure;
    std::string numberAtDeparture;
  };

  void CheckFields(CRecordFields& fields, bool firstOfTrain);
  void CheckTrainNumber(std::uint64_t line, const record::Field& numberField,
                        std::string_view text);
  void CheckNotLast(const Pending& record);
  void CloseTrain();
  void CompareStationName(const CRecordFields& fields);

  CFileFaults& m_faults;
  CommunicationFacts& m_facts;
  bool m_tulma;
  bool m_keepsFacts;
  NumberFaults m_numberFaults;
  // Where the numbers that differ from the header are told: the file's faults, or on a second
  // read (whose other faults were told already) those of the first.
  CFileFaults& m_numberFaultsTo;
  std::optional<std::int64_t> m_seq;
  std::int64_t m_nextIndex = 0;
  TrainFacts* m_train = nullptr;
  std::optional<Pending> m_pending;
};

std::string_view Trimmed(std::string_view field) {
  const std::size_t end = field.find_last_not_of(' ');
  return field.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// A station key present twice in the timetable legitimately gives one code two names: a notice,
// since it may also be a name retyped by hand in one record.
void CTransitStream::CompareStationName(const CRecordFields& fields) {
  const std::string_view code = Trimmed(fields.At(kRtDtora[field::kStationCode]));
  const std::string_view name = Trimmed(fields.At(kRtDtora[field::kStationName]));
  const auto known = m_facts.stationNames.find(std::string(code));
  if (known == m_facts.stationNames.end()) {
    if (m_facts.stationNames.size() < CommunicationFacts::kMaxStations) {
      m_facts.stationNames.emplace(
          code, CommunicationFacts::StationName{std::string(name), fields.Line()});
    }
    return;
  }
  CommunicationFacts::StationName& first = known->second;
  if (first.told || first.name == name) {
    return;
  }
  first.told = true;
  m_faults.AddNotice(fields.Line(), kRtDtora[field::kStationName].start + 1,
                     Text("stazione ") + Quoted(code) + Text(" con il nome ") + Quoted(name) +
                         Text(", alla riga ") + std::to_string(first.line) + Text(" con il nome ") +
                         Quoted(first.name));
}

void CTransitStream::Visit(const RecordLine& line) {
  CRecordFields fields(m_faults, line);
  const bool onLayout =
      RecordOnLayout(m_faults, line, m_tulma ? kRtDtoraTulma.Length() : kRtDtora.Length());
  const record::Field& seqField = kRtDtora[field::kSeq];
  const record::Field& indexField = kRtDtora[field::kTransitIndex];
  const auto seq =
      onLayout ? fields.Number(seqField) : ParseNumber(FieldOf(line.text, seqField), false);
  const auto index =
      onLayout ? fields.Number(indexField) : ParseNumber(FieldOf(line.text, indexField), false);
  if (!seq) {
    m_pending.reset();
    return;
  }
  const bool firstOfTrain = !m_seq || *m_seq != *seq;
  if (firstOfTrain) {
    CloseTrain();
    if (m_seq && *seq < *m_seq) {
      fields.Fault(seqField, Text("treno ") + SeqText(*seq) + Text(" dopo il treno ") +
                                 SeqText(*m_seq) +
                                 Text(": ordine diverso da quello di RT_HDORA.TXT"));
    }
    m_seq = seq;
    m_nextIndex = 0;
    m_train = m_facts.headersRead ? m_facts.FindTrain(*seq, m_train) : nullptr;
    if (m_facts.headersRead && !m_facts.HasHeader(*seq)) {
      fields.Fault(seqField, Text("treno ") + SeqText(*seq) + Text(" assente da RT_HDORA.TXT"));
    }
  } else if (m_pending) {
    CheckNotLast(*m_pending);
  }
  m_pending.reset();
  if (index) {
    if (*index != m_nextIndex) {
      fields.Fault(indexField, Text("numero del transito ") + TransitIndexText(*index) +
                                   Text(", atteso ") + TransitIndexText(m_nextIndex));
    }
    m_nextIndex = *index + 1;
  } else {
    ++m_nextIndex;
  }
  if (m_keepsFacts && onLayout) {
    CompareStationName(fields);
  }
  // A record off its layout still counts as a transit of its train; its times are unknown.
  if (m_keepsFacts && m_train != nullptr) {
    const auto arrival =
        onLayout ? ParseNumber(fields.At(kRtDtora[field::kArrival]), false) : std::nullopt;
    const auto departure =
        onLayout ? ParseNumber(fields.At(kRtDtora[field::kDeparture]), false) : std::nullopt;
    m_train->hasTransits = true;
    // Four digits: hours × 100 + minutes fit.
    if (firstOfTrain) {
      m_train->firstDeparture = departure && *departure != field::kNoTime
                                    ? static_cast<std::int16_t>(*departure)
                                    : std::int16_t{-1};
    }
    m_train->lastArrival = arrival && *arrival != field::kNoTime
                               ? static_cast<std::int16_t>(*arrival)
                               : std::int16_t{-1};
  }
  if (!onLayout) {
    return;
  }
  CheckFields(fields, firstOfTrain);
  m_pending =
      Pending{line.number, std::string(fields.At(kRtDtora[field::kDeparture])),
              m_tulma ? std::string(fields.At(kRtDtoraTulma[tulmaField::kNumberAtDeparture]))
                      : std::string()};
}

void CTransitStream::CheckFields(CRecordFields& fields, bool firstOfTrain) {
  const record::Field& arrivalField = kRtDtora[field::kArrival];
  const record::Field& departureField = kRtDtora[field::kDeparture];
  const record::Field& nameCaseField = kRtDtora[field::kNameCase];
  fields.Fixed(kRtDtora[field::kFixedPart]);
  const std::string_view name = fields.At(kRtDtora[field::kStationName]);
  fields.Fixed(kRtDtora[field::kBlank]);
  fields.Number(kRtDtora[field::kMetres], true);
  const std::string_view arrival = fields.At(arrivalField);
  if (firstOfTrain && arrival != kNoTime) {
    fields.Fault(arrivalField,
                 Text("primo transito del treno: orario di arrivo atteso \"9999\", trovato ") +
                     Quoted(arrival));
  } else if (!firstOfTrain) {
    if (arrival == kNoTime) {
      fields.Fault(arrivalField,
                   Text("orario di arrivo \"9999\" ammesso solo al primo transito del treno"));
    } else {
      fields.ClockTime(arrivalField);
    }
  }
  // Whether 9999 belongs here is known once the next record shows if this one ends the train.
  if (fields.At(departureField) != kNoTime) {
    fields.ClockTime(departureField);
  }
  if (fields.OneOf(nameCaseField, {"0", "1"})) {
    const bool lowerCase =
        std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (fields.At(nameCaseField) != (lowerCase ? "0" : "1")) {
      fields.Fault(nameCaseField, Text("indicatore di nome senza minuscole: atteso ") +
                                      Quoted(lowerCase ? "0" : "1") + Text(" per il nome ") +
                                      Quoted(name.substr(0, name.find_last_not_of(' ') + 1)));
    }
  }
  fields.Fixed(kRtDtora[field::kZero]);
  fields.OneOf(kRtDtora[field::kStopTypeT], {"0", "1"});
  if (!m_tulma) {
    return;
  }
  fields.OneOf(kRtDtoraTulma[tulmaField::kRegionLabel], {InsideLabel(), OutsideLabel()});
  const record::Field& atArrivalField = kRtDtoraTulma[tulmaField::kNumberAtArrival];
  const std::string_view atArrival = fields.At(atArrivalField);
  if (firstOfTrain) {
    if (atArrival != kNoNumber) {
      fields.Fault(atArrivalField,
                   Text("primo transito del treno: numero in arrivo atteso \"--\", trovato ") +
                       Quoted(atArrival));
    }
  } else if (atArrival == kNoNumber) {
    fields.Fault(atArrivalField,
                 Text("numero in arrivo \"--\" ammesso solo al primo transito del treno"));
  } else {
    CheckTrainNumber(fields.Line(), atArrivalField, atArrival);
  }
}

// The train numbers at arrival and departure outside the ends of the train: its number "%d",
// right-aligned, the number of its header when that is known.
void CTransitStream::CheckTrainNumber(std::uint64_t line, const record::Field& numberField,
                                      std::string_view text) {
  const std::size_t start = numberField.start;
  const std::string_view name = numberField.name;
  const std::size_t first = text.find_first_not_of(' ');
  const std::string_view digits =
      first == std::string_view::npos ? std::string_view() : text.substr(first);
  const auto number = ParseNumber(digits, true);
  // "%d": no leading zeros, no "-0".
  const std::string_view magnitude = digits.substr(digits.starts_with('-') ? 1 : 0);
  if (!number || (magnitude.size() > 1 && magnitude.front() == '0') || digits == "-0") {
    m_faults.Add(line, start + 1,
                 Text(name) + Text(": ") + Quoted(text) + Text(" non è un numero di treno"));
    return;
  }
  TrainFacts* train = m_train;
  if (train == nullptr) {
    return;
  }
  if (m_numberFaults == NumberFaults::FirstRead) {
    if (!train->hasTransitNumber) {
      train->hasTransitNumber = true;
      train->transitNumber = *number;
    } else if (train->transitNumber != *number) {
      train->transitNumbersDiffer = true;
    }
  }
  if (!train->sound || *number == train->number) {
    return;
  }
  const bool heldBack = train->FollowsFromHeaderNumber(*number);
  const bool told = m_numberFaults == NumberFaults::FirstRead
                        ? !heldBack
                        : heldBack && !train->numberChangedInHeader;
  if (told) {
    m_numberFaultsTo.Add(line, start + 1, [&] {
      return Text(name) + Text(": ") + Quoted(digits) + Text(" diverso dal numero del treno ") +
             std::to_string(train->number) + Text(" in RT_HDORA.TXT");
    });
  }
}

void CTransitStream::CheckNotLast(const Pending& record) {
  if (record.departure == kNoTime) {
    m_faults.Add(record.line, kRtDtora[field::kDeparture].start + 1,
                 Text("orario di partenza \"9999\" ammesso solo all'ultimo transito del treno"));
  }
  if (m_tulma) {
    const record::Field& atDepartureField = kRtDtoraTulma[tulmaField::kNumberAtDeparture];
    if (record.numberAtDeparture == kNoNumber) {
      m_faults.Add(record.line, atDepartureField.start + 1,
                   Text("numero in partenza \"--\" ammesso solo all'ultimo transito del treno"));
    } else {
      CheckTrainNumber(record.line, atDepartureField, record.numberAtDeparture);
    }
  }
}

void CTransitStream::CloseTrain() {
  if (!m_pending) {
    return;
  }
  const Pending& record = *m_pending;
  if (record.departure != kNoTime) {
    m_faults.Add(record.line, kRtDtora[field::kDeparture].start + 1,
                 Text("ultimo transito del treno: orario di partenza atteso \"9999\", trovato ") +
                     Quoted(record.departure));
  }
  if (m_tulma && record.numberAtDeparture != kNoNumber) {
    m_faults.Add(record.line, kRtDtoraTulma[tulmaField::kNumberAtDeparture].start + 1,
                 Text("ultimo transito del treno: numero in partenza atteso \"--\", trovato ") +
                     Quoted(record.numberAtDeparture));
  }
  m_pending.reset();
}

// Where a record of RT_DTORA_TULMA.TXT differs from the record of RT_DTORA.TXT on its line.
void CompareWithDtora(CFileFaults& tulma, const RecordLine& dtoraLine,
                      const RecordLine& tulmaLine) {
  if (dtoraLine.text.size() != kRtDtora.Length() ||
      tulmaLine.text.size() != kRtDtoraTulma.Length()) {
    return;  // a record off its layout was reported by itself
  }
  const std::string_view shared = tulmaLine.text.substr(0, kRtDtora.Length());
  if (shared == dtoraLine.text) {
    return;
  }
  const auto [dtoraAt, tulmaAt] =
      std::mismatch(dtoraLine.text.begin(), dtoraLine.text.end(), shared.begin());
  if (dtoraAt == dtoraLine.text.end()) {
    return;
  }
  const record::Field& differing =
      kRtDtora.FieldAtColumn(static_cast<std::size_t>(dtoraAt - dtoraLine.text.begin()));
  tulma.Add(tulmaLine.number, differing.start + 1,
            Text("diverso dal record di RT_DTORA.TXT alla stessa riga: ") +
                Quoted(FieldOf(shared, differing)) + Text(" invece di ") +
                Quoted(FieldOf(dtoraLine.text, differing)));
}

}  // namespace

void CheckTransitFiles(const std::string& folder, CFileFaults& dtora, CFileFaults& tulma,
                       CommunicationFacts& facts) {
  CRecordLines dtoraLines(dtora, false);
  CRecordLines tulmaLines(tulma, false);
  const bool dtoraOpen = dtoraLines.Open(folder);
  const bool tulmaOpen = tulmaLines.Open(folder);
  facts.transitsRead = dtoraOpen || tulmaOpen;
  // The facts for the summary sheet come from RT_DTORA.TXT, or from its twin when it is missing.
  CTransitStream dtoraStream(dtora, facts, false, true);
  CTransitStream tulmaStream(tulma, facts, true, !dtoraOpen);
  bool dtoraMore = dtoraOpen;
  bool tulmaMore = tulmaOpen;
  bool countsDifferReported = false;
  RecordLine dtoraLine;
  RecordLine tulmaLine;
  while (dtoraMore || tulmaMore) {
    const bool haveDtora = dtoraMore && dtoraLines.Next(dtoraLine);
    const bool haveTulma = tulmaMore && tulmaLines.Next(tulmaLine);
    dtoraMore = haveDtora;
    tulmaMore = haveTulma;
    if (haveDtora) {
      dtoraStream.Visit(dtoraLine);
    }
    if (haveTulma) {
      tulmaStream.Visit(tulmaLine);
    }
    if (!dtoraOpen || !tulmaOpen) {
      continue;
    }
    if (haveDtora && haveTulma) {
      CompareWithDtora(tulma, dtoraLine, tulmaLine);
    } else if (haveTulma && !countsDifferReported) {
      countsDifferReported = true;
      tulma.Add(
          tulmaLine.number, 1,
          Text("record in più: RT_DTORA.TXT ne ha solo ") + std::to_string(dtoraLines.Count()));
    } else if (haveDtora && !countsDifferReported) {
      countsDifferReported = true;
      tulma.Add(tulmaLines.Count() + 1, 1,
                Text("mancano i record dalla riga ") + std::to_string(tulmaLines.Count() + 1) +
                    Text(", presenti in RT_DTORA.TXT"));
    }
  }
  dtoraStream.Finish();
  tulmaStream.Finish();
  // No later file compares station names: their room goes to the sheet's facts.
  std::unordered_map<std::string, CommunicationFacts::StationName>().swap(facts.stationNames);
  dtora.SetLinesRead(dtoraLines.Count());
  tulma.SetLinesRead(tulmaLines.Count());
}

void TellHeldBackTrainNumbers(const std::string& folder, CommunicationFacts& facts,
                              CFileFaults& tulma) {
  const bool anyHeldBack =
      std::any_of(facts.trains.begin(), facts.trains.end(), [](const TrainFacts& train) {
        return train.sound && train.hasTransitNumber && train.transitNumber != train.number &&
               !train.numberChangedInHeader;
      });
  if (!anyHeldBack) {
    return;
  }
  // The same stream as the first read, so that the same fields are found; only the numbers
  // held back are told.
  CFileFaults again(tulma.FileName());
  CRecordLines lines(again, false);
  if (!lines.Open(folder)) {
    return;
  }
  CTransitStream stream(again, facts, true, false, NumberFaults::HeldBackOnly, &tulma);
  RecordLine line;
  while (lines.Next(line)) {
    stream.Visit(line);
  }
  stream.Finish();
}

}  // namespace fenwara::check
