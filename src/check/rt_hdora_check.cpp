// RT_HDORA.TXT: one header of 229 characters per written train, sequence numbers ascending.
#include <algorithm>
#include <string_view>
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

std::string_view TrimmedRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// The values of a header on its layout, its faults told. The route is told once the pool of
// routes is full; a header whose facts are not kept (`keep` false) keeps no route either.
TrainFacts ReadHeader(CRecordFields& fields, CommunicationFacts& facts, CFileFaults& faults,
                      bool keep) {
  TrainFacts train;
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
  if (train.sound && keep) {
    // Eight and four characters: their values fit these widths.
    train.number = *number;
    train.contracted = fields.At(40, 4) == "0001";
    train.metres = static_cast<std::int32_t>(*metres);
    train.minutes = static_cast<std::int16_t>(*minutes);
    train.contractMetres = static_cast<std::int32_t>(*contractMetres);
    train.contractMinutes = static_cast<std::int16_t>(*contractMinutes);
    const std::string_view category = fields.At(72, 10);
    std::copy(category.begin(), category.end(), train.categoryCode.begin());
    train.route = facts.routes.Intern(TrimmedRight(route));
    if (train.route == CTextPool::kNone && !facts.routesOverflowTold) {
      facts.routesOverflowTold = true;
      faults.AddNotice(fields.Line(), 110,
                       Text("più di ") + std::to_string(CommunicationFacts::kMaxRoutes) +
                           Text(" relazioni diverse: da questo treno la RELAZIONE di "
                                "FoglioRiepilogo.TXT è confrontata solo per le relazioni già "
                                "incontrate"));
    }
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
  std::vector<bool>& seen = facts.seqHasHeader;
  seen.assign(kSeqNumbers, false);
  RecordLine line;
  while (lines.Next(line)) {
    CRecordFields fields(faults, line);
    const bool onLayout = RecordOnLayout(faults, line, 229);
    const auto seq = onLayout ? fields.Number(4, 6, "numero progressivo del treno")
                              : ParseNumber(FieldOf(line.text, 4, 6), false);
    if (!seq) {
      // No train to keep facts of; the header's other fields are still judged.
      if (onLayout) {
        ReadHeader(fields, facts, faults, false);
      }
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
    // stay within the million numbers six digits can write whatever the file repeats. Past
    // kMaxTrains trains, a new one is known by its number alone.
    const bool keep = !repeated && facts.trains.size() < CommunicationFacts::kMaxTrains;
    if (!repeated && !keep && !facts.trainsOverflowTold) {
      facts.trainsOverflowTold = true;
      faults.AddNotice(line.number, 5,
                       Text("più di ") + std::to_string(CommunicationFacts::kMaxTrains) +
                           Text(" treni: da questo treno gli altri file sono confrontati con "
                                "RT_HDORA.TXT solo per i treni già incontrati"));
    }
    // The header's own fields are judged whether or not its facts are kept.
    const TrainFacts header = onLayout ? ReadHeader(fields, facts, faults, keep) : TrainFacts{};
    if (repeated) {
      continue;
    }
    seen[static_cast<std::size_t>(*seq)] = true;
    facts.headerSeqs.push_back(static_cast<std::int32_t>(*seq));
    if (!keep) {
      continue;
    }
    TrainFacts& train = facts.trains.emplace_back(header);
    train.seq = static_cast<std::int32_t>(*seq);
    train.line = line.number;
  }
  facts.IndexTrains();
  faults.SetLinesRead(lines.Count());
}

}  // namespace fenwara::check
