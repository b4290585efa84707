// RT_HDORA.TXT: one header of 229 characters per written train, sequence numbers ascending.
#include <vector>

#include "check/check_texts.h"
#include "check/file_checks.h"
#include "check/record_fields.h"
#include "check/record_layout.h"

namespace fenwara::check {
namespace {

// Sequence numbers are six digits.
constexpr std::size_t kSeqNumbers = 1000000;

// Field 3: the train number zero-padded to at least five digits, then spaces up to 20.
std::optional<std::int64_t> TrainNumber(CRecordFields& fields) {
  const std::string_view field = fields.At(10, 20);
  const std::size_t end = field.find(' ');
  const std::string_view digits = field.substr(0, end);
  const bool spacesAfter =
      end == std::string_view::npos || field.find_first_not_of(' ', end) == std::string_view::npos;
  const auto number = ParseNumber(digits, true);
  if (number && spacesAfter && digits.size() >= 5) {
    return number;
  }
  fields.Fault(10, Text("numero del treno: ") + Quoted(field) +
                       Text(" non è un numero di almeno 5 cifre seguito da spazi"));
  return std::nullopt;
}

TrainFacts ReadHeader(CRecordFields& fields, std::int64_t seq) {
  TrainFacts train;
  train.seq = seq;
  const auto number = TrainNumber(fields);
  fields.Fixed(30, Blank(10), "campo vuoto");
  const bool flag = fields.OneOf(40, 4, {"0000", "0001"}, "indicatore di treno contrattualizzato");
  fields.Fixed(44, "0000", "campo zero");
  const auto metres = fields.Number(48, 8, "lunghezza in metri", true);
  const auto minutes = fields.Number(56, 4, "tempo di percorrenza", true);
  const auto contractMetres = fields.Number(60, 8, "lunghezza contrattuale", true);
  const auto contractMinutes = fields.Number(68, 4, "tempo contrattuale", true);
  fields.Fixed(82, " ", "separatore");
  fields.Fixed(83, Blank(20), "campo vuoto");
  fields.Fixed(103, "000000", "campo zero");
  const std::string_view route = fields.At(109, 120);
  if (route.find(" / ") == std::string_view::npos) {
    fields.Fault(109, Text("relazione senza \" / \" tra origine e destinazione"));
  }
  train.sound = number && flag && metres && minutes && contractMetres && contractMinutes;
  if (train.sound) {
    train.number = *number;
    train.contracted = fields.At(40, 4) == "0001";
    train.metres = *metres;
    train.minutes = *minutes;
    train.contractMetres = *contractMetres;
    train.contractMinutes = *contractMinutes;
    train.categoryCode = fields.At(72, 10);
    train.route = route;
  }
  return train;
}

}  // namespace

void CheckRtHdora(const std::string& folder, CFileFaults& faults, CommunicationFacts& facts) {
  CRecordLines lines(faults, false);
  if (!lines.Open(folder)) {
    return;
  }
  facts.headersRead = true;
  std::optional<std::int64_t> previous;
  std::vector<bool> seen(kSeqNumbers, false);
  RecordLine line;
  while (lines.Next(line)) {
    CRecordFields fields(faults, line);
    const bool onLayout = RecordOnLayout(faults, line, 229);
    const auto seq = onLayout ? fields.Number(4, 6, "numero progressivo del treno")
                              : ParseNumber(FieldOf(line.text, 4, 6), false);
    if (!seq) {
      continue;
    }
    const bool repeated = seen[static_cast<std::size_t>(*seq)];
    if (previous && *seq <= *previous) {
      fields.Fault(4, [&] {
        return Text("numero progressivo ") + SeqText(*seq) + Text(" non crescente (precedente ") +
               SeqText(*previous) + Text(")");
      });
    } else if (repeated) {
      fields.Fault(4,
                   [&] { return Text("numero progressivo ") + SeqText(*seq) + Text(" ripetuto"); });
    }
    previous = seq;
    // A number already used names no new train: the facts keep one train per number, so they
    // stay within the million numbers six digits can write whatever the file repeats.
    if (repeated) {
      continue;
    }
    seen[static_cast<std::size_t>(*seq)] = true;
    TrainFacts train;
    if (onLayout) {
      train = ReadHeader(fields, *seq);
    }
    train.seq = *seq;
    train.line = line.number;
    facts.trains.push_back(std::move(train));
  }
  facts.IndexTrains();
  faults.SetLinesRead(lines.Count());
}

}  // namespace fenwara::check
