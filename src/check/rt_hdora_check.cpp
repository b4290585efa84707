// RT_HDORA.TXT: one header of 229 characters per written train, sequence numbers ascending.
#include <algorithm>
#include <string_view>
#include <tuple>
#include <vector>

#include "check/check_texts.h"
#include "check/file_checks.h"
#include "check/record_fields.h"
#include "check/record_layout.h"
#include "record/rt_hdora_layout.h"

namespace fenwara::check {
namespace {

using record::kRtHdora;
namespace field = record::rt_hdora;

static_assert(std::tuple_size_v<decltype(TrainFacts::categoryCode)> ==
              kRtHdora[field::kCategory].width);

// Sequence numbers are six digits.
constexpr std::size_t kSeqNumbers = 1000000;

// The train number zero-padded to its digits, then spaces up to the field's width.
std::optional<std::int64_t> TrainNumber(CRecordFields& fields) {
  const record::Field& numberField = kRtHdora[field::kTrainNumber];
  const std::string_view text = fields.At(numberField);
  const std::size_t end = text.find(' ');
  const std::string_view digits = text.substr(0, end);
  const bool spacesAfter =
      end == std::string_view::npos || text.find_first_not_of(' ', end) == std::string_view::npos;
  const auto number = ParseNumber(digits, true);
  if (number && spacesAfter && digits.size() >= field::kTrainNumberDigits) {
    return number;
  }
  fields.Fault(numberField, texts::TrainNumberNotPadded(numberField, text));
  return std::nullopt;
}

// The values of a header on its layout, its faults told. The route is told once the pool of
// routes is full; a header whose facts are not kept (`keep` false) keeps no route either.
TrainFacts ReadHeader(CRecordFields& fields, CommunicationFacts& facts, CFileFaults& faults,
                      bool keep) {
  TrainFacts train;
  const auto number = TrainNumber(fields);
  fields.Fixed(kRtHdora[field::kBlankAfterNumber]);
  const bool flag = fields.OneOf(kRtHdora[field::kContracted], {"0000", "0001"});
  fields.Fixed(kRtHdora[field::kZero]);
  const auto metres = fields.Number(kRtHdora[field::kMetres], true);
  const auto minutes = fields.Number(kRtHdora[field::kMinutes], true);
  const auto contractMetres = fields.Number(kRtHdora[field::kContractMetres], true);
  const auto contractMinutes = fields.Number(kRtHdora[field::kContractMinutes], true);
  fields.Fixed(kRtHdora[field::kSeparator]);
  fields.Fixed(kRtHdora[field::kBlankAfterCategory]);
  fields.Fixed(kRtHdora[field::kZeros]);
  const std::string_view route = fields.At(kRtHdora[field::kRoute]);
  if (route.find(" / ") == std::string_view::npos) {
    fields.Fault(kRtHdora[field::kRoute], texts::RouteWithoutSeparator(kRtHdora[field::kRoute]));
  }
  train.sound = number && flag && metres && minutes && contractMetres && contractMinutes;
  if (train.sound && keep) {
    // Eight and four characters: their values fit these widths.
    train.number = *number;
    train.contracted = fields.At(kRtHdora[field::kContracted]) == "0001";
    train.metres = static_cast<std::int32_t>(*metres);
    train.minutes = static_cast<std::int16_t>(*minutes);
    train.contractMetres = static_cast<std::int32_t>(*contractMetres);
    train.contractMinutes = static_cast<std::int16_t>(*contractMinutes);
    const std::string_view category = fields.At(kRtHdora[field::kCategory]);
    std::copy(category.begin(), category.end(), train.categoryCode.begin());
    train.route = facts.routes.Intern(TrimmedRight(route));
    if (train.route == CTextPool::kNone && !facts.routesOverflowTold) {
      facts.routesOverflowTold = true;
      faults.AddNotice(fields.Line(), kRtHdora[field::kRoute].start + 1,
                       texts::TooManyRoutes(CommunicationFacts::kMaxRoutes));
    }
  }
  return train;
}

// The sequence number against those before it: ascending, and each used once.
void CheckSeqOrder(CRecordFields& fields, std::int64_t seq, std::optional<std::int64_t> previous,
                   bool repeated) {
  if (previous && seq <= *previous) {
    fields.Fault(kRtHdora[field::kSeq], [&] { return texts::SeqNotAscending(seq, *previous); });
  } else if (repeated) {
    fields.Fault(kRtHdora[field::kSeq], [&] { return texts::SeqRepeated(seq); });
  }
}

// Whether the facts of a train met for the first time are kept: past kMaxTrains trains a new
// one is known by its number alone, and the first of them is told.
bool KeepsNewTrain(CommunicationFacts& facts, CFileFaults& faults, std::uint64_t line) {
  if (facts.trains.size() < CommunicationFacts::kMaxTrains) {
    return true;
  }
  if (!facts.trainsOverflowTold) {
    facts.trainsOverflowTold = true;
    faults.AddNotice(line, kRtHdora[field::kSeq].start + 1,
                     texts::TooManyTrains(CommunicationFacts::kMaxTrains));
  }
  return false;
}

// A train met for the first time: its number among the headers', and its facts where `kept`.
void AddTrain(CommunicationFacts& facts, std::int64_t seq, std::uint64_t line,
              const TrainFacts& header, bool kept) {
  facts.seqHasHeader[static_cast<std::size_t>(seq)] = true;
  facts.headerSeqs.push_back(static_cast<std::int32_t>(seq));
  if (!kept) {
    return;
  }
  TrainFacts& train = facts.trains.emplace_back(header);
  train.seq = static_cast<std::int32_t>(seq);
  train.line = line;
}

}  // namespace

void CheckRtHdora(const std::string& folder, CFileFaults& faults, CommunicationFacts& facts) {
  CRecordLines lines(faults, false);
  if (!lines.Open(folder)) {
    return;
  }
  facts.headersRead = true;
  facts.seqHasHeader.assign(kSeqNumbers, false);
  std::optional<std::int64_t> previous;
  RecordLine line;
  while (lines.Next(line)) {
    CRecordFields fields(faults, line);
    const bool onLayout = RecordOnLayout(faults, line, kRtHdora.Length());
    const auto seq = onLayout ? fields.Number(kRtHdora[field::kSeq])
                              : ParseNumber(FieldOf(line.text, kRtHdora[field::kSeq]), false);
    if (!seq) {
      // No train to keep facts of; the header's other fields are still judged.
      if (onLayout) {
        ReadHeader(fields, facts, faults, false);
      }
      continue;
    }
    // A number already used names no new train: the facts keep one train per number, so they
    // stay within the million numbers six digits can write whatever the file repeats.
    const bool repeated = facts.HasHeader(*seq);
    CheckSeqOrder(fields, *seq, previous, repeated);
    previous = seq;
    const bool keep = !repeated && KeepsNewTrain(facts, faults, line.number);
    // The header's own fields are judged whether or not its facts are kept.
    const TrainFacts header = onLayout ? ReadHeader(fields, facts, faults, keep) : TrainFacts{};
    if (!repeated) {
      AddTrain(facts, *seq, line.number, header, keep);
    }
  }
  facts.IndexTrains();
  faults.SetLinesRead(lines.Count());
}

}  // namespace fenwara::check
