// A sound communication's files read into a snapshot, every field through its layout.
#include <string_view>

#include "check/record_fields.h"
#include "check/record_lines.h"
#include "compare/communication_snapshot.h"
#include "compare/compare_texts.h"
#include "record/rt_dtora_tulma_layout.h"
#include "record/rt_hdora_layout.h"
#include "record/rt_period_layout.h"
#include "record/rt_proto_layout.h"

namespace fenwara::compare {
namespace {

using record::kRtDtoraTulma;
using record::kRtHdora;
using record::kRtPeriod;
using record::kRtProto;

using check::TrimmedRight;

std::string_view TrimmedLeft(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  // A field of blanks alone gives an empty view; passing npos to substr would throw
  // std::out_of_range.
  return begin == std::string_view::npos ? std::string_view() : text.substr(begin);
}

// One file read record by record; the first fault, the check's or the snapshot's, ends it.
class CFileReading {
 public:
  explicit CFileReading(std::string_view file)
      : m_faults(std::string(file)), m_lines(m_faults, false) {}

  // Calls `take` with each record's fields until it gives false or a fault is found.
  template <typename Take>
  bool ReadAll(const std::string& folder, const Take& take) {
    if (!m_lines.Open(folder)) {
      return Failed();
    }
    check::RecordLine line;
    while (m_lines.Next(line)) {
      check::CRecordFields fields(m_faults, line);
      // A false result may come from a field that could not be read or from a record that the
      // snapshot refuses. The general message is added only when no fault has been counted yet, so
      // a more precise one stays first in the list.
      if (!take(fields) && m_faults.Count() == 0) {
        m_faults.Add(line.number, 1, texts::RecordNotTaken());
      }
      // Any counted fault ends the reading, even when `take` gave true.
      if (m_faults.Count() > 0) {
        return Failed();
      }
    }
    // The loop also ends if Next gives up on a fault, so reaching this point is not yet success;
    // the count decides.
    return m_faults.Count() == 0 || Failed();
  }

  SnapshotFailure Failure() const { return m_failure; }

 private:
  // Gives false every time, so that ReadAll can record the failure and return in one step. Only
  // the first listed fault is kept, or an empty text when none is listed.
  bool Failed() {
    const std::vector<std::string> listed = m_faults.ListedLines();
    m_failure = {m_faults.FileName(), listed.empty() ? std::string() : listed.front()};
    return false;
  }

  // Must stay declared before m_lines, which is constructed from it: members are initialised in
  // the order of declaration, whatever the initialiser list says.
  check::CFileFaults m_faults;
  check::CRecordLines m_lines;
  SnapshotFailure m_failure;
};

bool TakeProtocol(check::CRecordFields& fields, CCommunicationSnapshot& snapshot) {
  namespace field = record::rt_proto;
  const auto generation = fields.Date(kRtProto[field::kGenerationDate]);
  const auto start = fields.Date(kRtProto[field::kPeriodStart]);
  const auto end = fields.Date(kRtProto[field::kPeriodEnd]);
  // Nothing reaches the snapshot unless all three dates were read, so it never holds half a
  // protocol.
  if (!generation || !start || !end) {
    return false;
  }
  snapshot.SetProtocol(*generation, *start, *end);
  return true;
}

bool TakeHeader(check::CRecordFields& fields, CCommunicationSnapshot& snapshot) {
  namespace field = record::rt_hdora;
  const std::string_view numberText = TrimmedRight(fields.At(kRtHdora[field::kTrainNumber]));
  // ParseNumber is not handed the fault list, so a number it rejects adds no fault of its own. The
  // false returned below then makes ReadAll add the general message.
  const auto number = check::ParseNumber(numberText, true);
  const auto seq = fields.Number(kRtHdora[field::kSeq]);
  const auto contracted = fields.Number(kRtHdora[field::kContracted]);
  const auto metres = fields.Number(kRtHdora[field::kMetres], true);
  const auto minutes = fields.Number(kRtHdora[field::kMinutes], true);
  const auto contractMetres = fields.Number(kRtHdora[field::kContractMetres], true);
  const auto contractMinutes = fields.Number(kRtHdora[field::kContractMinutes], true);
  // Every optional is tested before any is dereferenced below. The transit range and day count are
  // left out of the record passed on, because AddTrain sets them itself.
  if (!number || !seq || !contracted || !metres || !minutes || !contractMetres ||
      !contractMinutes) {
    return false;
  }
  // Six digits, eight and four characters: the values fit these types.
  snapshot.AddTrain({.seq = static_cast<std::int32_t>(*seq),
                     .number = *number,
                     .contracted = *contracted == 1,
                     .metres = static_cast<std::int32_t>(*metres),
                     .minutes = static_cast<std::int32_t>(*minutes),
                     .contractMetres = static_cast<std::int32_t>(*contractMetres),
                     .contractMinutes = static_cast<std::int32_t>(*contractMinutes)},
                    TrimmedRight(fields.At(kRtHdora[field::kCategory])),
                    TrimmedRight(fields.At(kRtHdora[field::kRoute])));
  return true;
}

std::optional<std::int16_t> TransitTime(check::CRecordFields& fields, const record::Field& field) {
  const auto value = fields.Number(field);
  // An empty result means that the field could not be read. A missing time is not empty: it
  // arrives as the number 9999, passes through as a value and fits 16 bits.
  if (!value) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(*value);
}

bool TakeTransit(check::CRecordFields& fields, CCommunicationSnapshot& snapshot) {
  namespace field = record::rt_dtora;
  const auto seq = fields.Number(kRtDtoraTulma[field::kSeq]);
  const auto metres = fields.Number(kRtDtoraTulma[field::kMetres]);
  const auto arrival = TransitTime(fields, kRtDtoraTulma[field::kArrival]);
  const auto departure = TransitTime(fields, kRtDtoraTulma[field::kDeparture]);
  if (!seq || !metres || !arrival || !departure) {
    return false;
  }
  // The label is compared whole further down, so blanks in front of it would make a matching label
  // fail.
  const std::string_view label =
      TrimmedLeft(fields.At(kRtDtoraTulma[record::rt_dtora_tulma::kRegionLabel]));
  // The station number is left at its default here, since AddTransit derives it from the code and
  // name. Its result is passed on: false for a sequence number with no train at or after the
  // cursor, which ends the reading.
  return snapshot.AddTransit(static_cast<std::int32_t>(*seq),
                             {.metres = static_cast<std::int32_t>(*metres),
                              .arrival = *arrival,
                              .departure = *departure,
                              .stopTypeT = fields.At(kRtDtoraTulma[field::kStopTypeT]) == "1",
                              .insideContract = label == record::kInsideContractLabel},
                             TrimmedRight(fields.At(kRtDtoraTulma[field::kStationCode])),
                             TrimmedRight(fields.At(kRtDtoraTulma[field::kStationName])));
}

bool TakeRunningDay(check::CRecordFields& fields, CCommunicationSnapshot& snapshot) {
  namespace field = record::rt_period;
  const auto seq = fields.Number(kRtPeriod[field::kSeq]);
  const auto day = fields.Date(kRtPeriod[field::kFirstDay]);
  // The snapshot is asked only when both fields were read. It refuses a day outside the period or
  // an unmatched train, and that stops the file; a repeated day is accepted.
  return seq && day && snapshot.AddRunningDay(static_cast<std::int32_t>(*seq), *day);
}

// Reads one file into the snapshot; false with the reading's failure.
template <typename Take>
bool ReadFile(const std::string& folder, std::string_view file, CCommunicationSnapshot& snapshot,
              SnapshotFailure& failure, const Take& take) {
  // A new reading for each file, so the fault count starts from zero and the failure names the
  // right file.
  CFileReading reading(file);
  if (reading.ReadAll(folder,
                      [&](check::CRecordFields& fields) { return take(fields, snapshot); })) {
    return true;
  }
  failure = reading.Failure();
  return false;
}

}  // namespace

SnapshotReading ReadSnapshot(const std::string& folder) {
  SnapshotReading reading;
  CCommunicationSnapshot snapshot;
  // The order matters, and && stops at the first file that fails. The protocol sets how many day
  // words a train gets, the headers create the trains, and transits and days are then matched to
  // them by sequence number.
  const bool read =
      ReadFile(folder, kRtProto.File(), snapshot, reading.failure, TakeProtocol) &&
      ReadFile(folder, kRtHdora.File(), snapshot, reading.failure, TakeHeader) &&
      ReadFile(folder, kRtDtoraTulma.File(), snapshot, reading.failure, TakeTransit) &&
      ReadFile(folder, kRtPeriod.File(), snapshot, reading.failure, TakeRunningDay);
  if (read) {
    // Handed over only after all four files were read. Otherwise the partly filled snapshot is
    // dropped, and the result carries just the failure.
    reading.snapshot = std::move(snapshot);
  }
  return reading;
}

}  // namespace fenwara::compare
