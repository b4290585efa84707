// The region labels of RT_DTORA_TULMA.TXT against the contracted section the sheet names. The
// writers' own rule (CContractSection) is applied to what the files carry: the sheet gives the
// section's stations by name, so names stand for the codes the writer compared; where a name
// or a time the rule needs is not in the files (no transit bears the name, or the time is the
// 9999 of a train's end), the train is not judged.
#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_texts.h"
#include "check/file_checks.h"
#include "check/record_fields.h"
#include "check/record_layout.h"
#include "check/record_lines.h"
#include "model/train.h"
#include "output/rt_dtora_tulma.h"
#include "record/rt_dtora_tulma_layout.h"
#include "record/summary_values.h"

namespace fenwara::check {
namespace {

using record::kRtDtoraTulma;
namespace field = record::rt_dtora;
namespace tulmaField = record::rt_dtora_tulma;

// A train with more transits than this is not judged: no real train has a thousandth of it,
// and the transits of one train are held while it is read.
constexpr std::size_t kMaxTransits = 10000;
constexpr int kUnknown = -1;

struct ReadTransit {
  std::uint64_t line = 0;
  std::string name;
  int arrival = kUnknown;  // minute of the day; kUnknown for 9999 or a broken field
  int departure = kUnknown;
  bool inside = false;   // labelled inside the section
  bool labelled = true;  // inside or outside: any other text is a fault told already
};

// A section of the sheet with its station names.
struct Section {
  std::string from;
  std::string to;
  int departure = 0;  // hours × 100 + minutes
  int arrival = 0;
  std::uint64_t line = 0;
  std::size_t column = 0;
};

Section NamedSection(const CommunicationFacts& facts,
                     const CommunicationFacts::SheetSection& kept) {
  return {std::string(facts.sectionNames.At(kept.from)),
          std::string(facts.sectionNames.At(kept.to)),
          kept.departure,
          kept.arrival,
          kept.line,
          kept.column};
}

int MinuteOf(std::string_view hoursMinutes) {
  const auto value = ParseNumber(hoursMinutes, false);
  if (!value || *value == field::kNoTime || *value / 100 >= 24 || *value % 100 >= 60) {
    return kUnknown;
  }
  return static_cast<int>(*value / 100 * 60 + *value % 100);
}

int MinuteOfHoursMinutes(int hoursMinutes) {
  return hoursMinutes / 100 * 60 + hoursMinutes % 100;
}

// The labels the rule gives the transits, the times the files do not show (the 9999 at the
// train's ends) taken as `unknownMinute`.
std::vector<bool> RuleLabels(const Section& section, const std::vector<ReadTransit>& transits,
                             bool unknownMatches) {
  const std::optional<TrainContract> contract =
      TrainContract{.fromCode = section.from,
                    .toCode = section.to,
                    .departure = MinuteOfHoursMinutes(section.departure),
                    .arrival = MinuteOfHoursMinutes(section.arrival)};
  output::CContractSection rule(contract);
  std::vector<bool> inside;
  inside.reserve(transits.size());
  Transit transit;
  for (const ReadTransit& read : transits) {
    transit.stationCode = read.name;
    transit.arrival = read.arrival != kUnknown ? read.arrival
                      : unknownMatches         ? contract->arrival
                                               : kUnknown;
    transit.departure = read.departure != kUnknown ? read.departure
                        : unknownMatches           ? contract->departure
                                                   : kUnknown;
    inside.push_back(rule.LabelOf(transit) == output::kInsideContractLabel);
  }
  return inside;
}

// The labels of one train's transits as the rule gives them, or false when it cannot be
// applied to what the files show: a station name of the section that no transit bears (the
// contract may name a station otherwise than its transits), or a time hidden by 9999 that
// would change the outcome.
bool ExpectedLabels(const Section& section, const std::vector<ReadTransit>& transits,
                    std::vector<bool>& inside) {
  const auto bears = [&](const std::string& name) {
    return std::any_of(transits.begin(), transits.end(),
                       [&](const ReadTransit& t) { return t.name == name; });
  };
  if (!bears(section.from) || !bears(section.to)) {
    return false;
  }
  inside = RuleLabels(section, transits, false);
  return RuleLabels(section, transits, true) == inside;
}

void JudgeTrain(const Section& section, const std::vector<ReadTransit>& transits,
                CFileFaults& tulma, CFileFaults& sheet) {
  std::vector<bool> inside;
  if (!ExpectedLabels(section, transits, inside)) {
    return;
  }
  const bool anyExpected = std::find(inside.begin(), inside.end(), true) != inside.end();
  const bool anyWritten =
      std::any_of(transits.begin(), transits.end(), [](const ReadTransit& t) { return t.inside; });
  if (!anyExpected && anyWritten) {
    // No transit leaves INIZIO at ORA_INIZIO: the sheet's limits are what disagrees.
    sheet.Add(section.line, section.column,
              [&] { return texts::NoTransitStartsTheSection(section.from, section.departure); });
    return;
  }
  for (std::size_t i = 0; i < transits.size(); ++i) {
    if (transits[i].labelled && inside[i] != transits[i].inside) {
      const record::Field& label = kRtDtoraTulma[tulmaField::kRegionLabel];
      tulma.Add(transits[i].line, label.start + 1, [&] {
        return texts::RegionLabelNotExpected(label, inside[i] ? InsideLabel() : OutsideLabel(),
                                             section.from, section.to,
                                             transits[i].inside ? InsideLabel() : OutsideLabel());
      });
    }
  }
}

// The sections the sheet names, found by their train's sequence number.
class CSectionsByTrain {
 public:
  explicit CSectionsByTrain(const std::deque<CommunicationFacts::SheetSection>& kept) {
    m_sections.reserve(kept.size());
    for (const auto& section : kept) {
      m_sections.push_back(&section);
    }
    std::sort(m_sections.begin(), m_sections.end(),
              [](const auto* a, const auto* b) { return a->seq < b->seq; });
  }

  const CommunicationFacts::SheetSection* Of(std::int64_t seq) const {
    const auto found =
        std::lower_bound(m_sections.begin(), m_sections.end(), seq,
                         [](const auto* s, std::int64_t wanted) { return s->seq < wanted; });
    return found != m_sections.end() && (*found)->seq == seq ? *found : nullptr;
  }

 private:
  std::vector<const CommunicationFacts::SheetSection*> m_sections;
};

// What the rule reads of a record of RT_DTORA_TULMA.TXT.
ReadTransit TransitOf(const RecordLine& line) {
  const std::string_view label = FieldOf(line.text, kRtDtoraTulma[tulmaField::kRegionLabel]);
  return {line.number,
          std::string(TrimmedRight(FieldOf(line.text, kRtDtoraTulma[field::kStationName]))),
          MinuteOf(FieldOf(line.text, kRtDtoraTulma[field::kArrival])),
          MinuteOf(FieldOf(line.text, kRtDtoraTulma[field::kDeparture])),
          label == InsideLabel(),
          label == InsideLabel() || label == OutsideLabel()};
}

}  // namespace

void CheckContractSections(const std::string& folder, const CommunicationFacts& facts,
                           CFileFaults& tulma, CFileFaults& sheet) {
  if (!facts.transitsRead || facts.sheetSections.empty()) {
    return;
  }
  const CSectionsByTrain sections(facts.sheetSections);
  // Read once more for the labels alone: the faults of its lines were told on the first read.
  CFileFaults again(tulma.FileName());
  CRecordLines lines(again, false);
  if (!lines.Open(folder)) {
    return;
  }
  const CommunicationFacts::SheetSection* current = nullptr;
  std::int64_t currentSeq = -1;
  bool tooMany = false;
  std::vector<ReadTransit> transits;
  const auto close = [&] {
    if (current != nullptr && !tooMany) {
      JudgeTrain(NamedSection(facts, *current), transits, tulma, sheet);
    }
    transits.clear();
    tooMany = false;
  };
  RecordLine line;
  while (lines.Next(line)) {
    if (line.characters != kRtDtoraTulma.Length() || !line.bytesSound ||
        !line.text.starts_with(record::kRecordPrefix)) {
      continue;
    }
    const auto seq = ParseNumber(FieldOf(line.text, kRtDtoraTulma[field::kSeq]), false);
    if (!seq) {
      continue;
    }
    if (*seq != currentSeq) {
      close();
      currentSeq = *seq;
      current = sections.Of(*seq);
    }
    if (current == nullptr || tooMany) {
      continue;
    }
    tooMany = transits.size() == kMaxTransits;
    if (!tooMany) {
      transits.push_back(TransitOf(line));
    }
  }
  close();
}

}  // namespace fenwara::check
