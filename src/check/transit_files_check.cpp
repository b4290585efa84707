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

// What the ends of a train write instead of a time and a train number, as their fields hold it.
const std::string kNoTime = record::DecimalText(field::kNoTime);
const std::string kNoNumberInField =
    record::Filled(kRtDtoraTulma[tulmaField::kNumberAtArrival], tulmaField::kNoNumber);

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

  // The first record of a train: the train's order and header.
  void StartTrain(CRecordFields& fields, std::int64_t seq);
  // The transits of a train are numbered from 0.
  void FollowIndex(CRecordFields& fields, std::optional<std::int64_t> index);
  // The train's first departure and last arrival, for the sheet; no times from a record off
  // its layout (null `fields`).
  void KeepTimes(const CRecordFields* fields, bool firstOfTrain);
  void CheckFields(CRecordFields& fields, bool firstOfTrain);
  void CheckTimes(CRecordFields& fields, bool firstOfTrain);
  void CheckNameCase(CRecordFields& fields);
  void CheckTulmaFields(CRecordFields& fields, bool firstOfTrain);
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

// A station key present twice in the timetable legitimately gives one code two names: a notice,
// since it may also be a name retyped by hand in one record.
void CTransitStream::CompareStationName(const CRecordFields& fields) {
  const std::string_view code = TrimmedRight(fields.At(kRtDtora[field::kStationCode]));
  const std::string_view name = TrimmedRight(fields.At(kRtDtora[field::kStationName]));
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
                     texts::StationWithTwoNames(code, name, first.line, first.name));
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
    StartTrain(fields, *seq);
  } else if (m_pending) {
    CheckNotLast(*m_pending);
  }
  m_pending.reset();
  FollowIndex(fields, index);
  if (m_keepsFacts && onLayout) {
    CompareStationName(fields);
  }
  // A record off its layout still counts as a transit of its train; its times are unknown.
  if (m_keepsFacts && m_train != nullptr) {
    KeepTimes(onLayout ? &fields : nullptr, firstOfTrain);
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

void CTransitStream::StartTrain(CRecordFields& fields, std::int64_t seq) {
  const record::Field& seqField = kRtDtora[field::kSeq];
  CloseTrain();
  if (m_seq && seq < *m_seq) {
    fields.Fault(seqField, texts::TrainOutOfHeaderOrder(seq, *m_seq));
  }
  m_seq = seq;
  m_nextIndex = 0;
  m_train = m_facts.headersRead ? m_facts.FindTrain(seq, m_train) : nullptr;
  if (m_facts.headersRead && !m_facts.HasHeader(seq)) {
    fields.Fault(seqField, texts::TrainWithoutHeader(seq));
  }
}

void CTransitStream::FollowIndex(CRecordFields& fields, std::optional<std::int64_t> index) {
  if (!index) {
    ++m_nextIndex;
    return;
  }
  if (*index != m_nextIndex) {
    const record::Field& indexField = kRtDtora[field::kTransitIndex];
    fields.Fault(indexField, texts::TransitIndexNotNext(indexField, *index, m_nextIndex));
  }
  m_nextIndex = *index + 1;
}

void CTransitStream::KeepTimes(const CRecordFields* fields, bool firstOfTrain) {
  const auto timeOf = [&](field::FieldIndex time) -> std::int16_t {
    const auto value =
        fields != nullptr ? ParseNumber(fields->At(kRtDtora[time]), false) : std::nullopt;
    // Four digits: hours × 100 + minutes fit.
    return value && *value != field::kNoTime ? static_cast<std::int16_t>(*value) : std::int16_t{-1};
  };
  m_train->hasTransits = true;
  if (firstOfTrain) {
    m_train->firstDeparture = timeOf(field::kDeparture);
  }
  m_train->lastArrival = timeOf(field::kArrival);
}

void CTransitStream::CheckFields(CRecordFields& fields, bool firstOfTrain) {
  fields.Fixed(kRtDtora[field::kFixedPart]);
  fields.Fixed(kRtDtora[field::kBlank]);
  fields.Number(kRtDtora[field::kMetres], true);
  CheckTimes(fields, firstOfTrain);
  CheckNameCase(fields);
  fields.Fixed(kRtDtora[field::kZero]);
  fields.OneOf(kRtDtora[field::kStopTypeT], {"0", "1"});
  if (m_tulma) {
    CheckTulmaFields(fields, firstOfTrain);
  }
}

void CTransitStream::CheckTimes(CRecordFields& fields, bool firstOfTrain) {
  const record::Field& arrivalField = kRtDtora[field::kArrival];
  const record::Field& departureField = kRtDtora[field::kDeparture];
  const std::string_view arrival = fields.At(arrivalField);
  if (firstOfTrain && arrival != kNoTime) {
    fields.Fault(arrivalField, texts::FirstTransitExpects(arrivalField, kNoTime, arrival));
  } else if (!firstOfTrain) {
    if (arrival == kNoTime) {
      fields.Fault(arrivalField, texts::OnlyAtFirstTransit(arrivalField, kNoTime));
    } else {
      fields.ClockTime(arrivalField);
    }
  }
  // Whether 9999 belongs here is known once the next record shows if this one ends the train.
  if (fields.At(departureField) != kNoTime) {
    fields.ClockTime(departureField);
  }
}

// The flag says whether the station name has no lower-case letter.
void CTransitStream::CheckNameCase(CRecordFields& fields) {
  const record::Field& nameCaseField = kRtDtora[field::kNameCase];
  if (!fields.OneOf(nameCaseField, {"0", "1"})) {
    return;
  }
  const std::string_view name = fields.At(kRtDtora[field::kStationName]);
  const bool lowerCase =
      std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  const std::string_view expected = lowerCase ? "0" : "1";
  if (fields.At(nameCaseField) != expected) {
    fields.Fault(nameCaseField,
                 texts::NameCaseFlagDisagrees(nameCaseField, expected, TrimmedRight(name)));
  }
}

// The region label and the train number at arrival; the number at departure waits for the
// next record.
void CTransitStream::CheckTulmaFields(CRecordFields& fields, bool firstOfTrain) {
  fields.OneOf(kRtDtoraTulma[tulmaField::kRegionLabel], {InsideLabel(), OutsideLabel()});
  const record::Field& atArrivalField = kRtDtoraTulma[tulmaField::kNumberAtArrival];
  const std::string_view atArrival = fields.At(atArrivalField);
  if (firstOfTrain) {
    if (atArrival != kNoNumberInField) {
      fields.Fault(atArrivalField,
                   texts::FirstTransitExpects(atArrivalField, tulmaField::kNoNumber, atArrival));
    }
  } else if (atArrival == kNoNumberInField) {
    fields.Fault(atArrivalField, texts::OnlyAtFirstTransit(atArrivalField, tulmaField::kNoNumber));
  } else {
    CheckTrainNumber(fields.Line(), atArrivalField, atArrival);
  }
}

// The train numbers at arrival and departure outside the ends of the train: its number "%d",
// right-aligned, the number of its header when that is known.
void CTransitStream::CheckTrainNumber(std::uint64_t line, const record::Field& numberField,
                                      std::string_view text) {
  const std::size_t start = numberField.start;
  const std::size_t first = text.find_first_not_of(' ');
  const std::string_view digits =
      first == std::string_view::npos ? std::string_view() : text.substr(first);
  const auto number = ParseNumber(digits, true);
  // "%d": no leading zeros, no "-0".
  const std::string_view magnitude = digits.substr(digits.starts_with('-') ? 1 : 0);
  if (!number || (magnitude.size() > 1 && magnitude.front() == '0') || digits == "-0") {
    m_faults.Add(line, start + 1, texts::NotATrainNumber(numberField, text));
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
      return texts::TrainNumberDiffersFromHeader(numberField, digits, train->number);
    });
  }
}

void CTransitStream::CheckNotLast(const Pending& record) {
  if (record.departure == kNoTime) {
    const record::Field& departureField = kRtDtora[field::kDeparture];
    m_faults.Add(record.line, departureField.start + 1,
                 texts::OnlyAtLastTransit(departureField, kNoTime));
  }
  if (m_tulma) {
    const record::Field& atDepartureField = kRtDtoraTulma[tulmaField::kNumberAtDeparture];
    if (record.numberAtDeparture == kNoNumberInField) {
      m_faults.Add(record.line, atDepartureField.start + 1,
                   texts::OnlyAtLastTransit(atDepartureField, tulmaField::kNoNumber));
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
    const record::Field& departureField = kRtDtora[field::kDeparture];
    m_faults.Add(record.line, departureField.start + 1,
                 texts::LastTransitExpects(departureField, kNoTime, record.departure));
  }
  if (m_tulma && record.numberAtDeparture != kNoNumberInField) {
    const record::Field& atDepartureField = kRtDtoraTulma[tulmaField::kNumberAtDeparture];
    m_faults.Add(record.line, atDepartureField.start + 1,
                 texts::LastTransitExpects(atDepartureField, tulmaField::kNoNumber,
                                           record.numberAtDeparture));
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
            texts::DiffersFromDtoraRecord(FieldOf(shared, differing),
                                          FieldOf(dtoraLine.text, differing)));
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
      tulma.Add(tulmaLine.number, 1, texts::RecordsBeyondDtora(dtoraLines.Count()));
    } else if (haveDtora && !countsDifferReported) {
      countsDifferReported = true;
      tulma.Add(tulmaLines.Count() + 1, 1, texts::RecordsMissingFromLine(tulmaLines.Count() + 1));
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
