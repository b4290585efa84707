#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/train.h"
#include "output/rt_dtora.h"
#include "record/fixed_texts.h"
#include "record/rt_dtora_tulma_layout.h"

namespace fenwara::output {

inline constexpr std::string_view kRtDtoraTulmaFile = record::kRtDtoraTulma.File();
using record::kInsideContractLabel;
using record::kOutsideContractLabel;

// Follows one train's transits in route order and tells, for each, whether it lies in the
// contracted section: from the transit that leaves the contract's start station at the
// contract's departure minute to the one that reaches its end station at the arrival minute,
// both included. A section never ended runs to the train's last transit.
// A train without a contract has no section.
class CContractSection {
 public:
  explicit CContractSection(const std::optional<TrainContract>& contract)
      : m_contract(contract ? &*contract : nullptr) {}

  // The region label of the next transit; call once per transit, in order.
  std::string_view LabelOf(const Transit& transit);

 private:
  const TrainContract* m_contract;  // null without a contract
  bool m_inside = false;
};

// The RT_DTORA record of the transit followed by the region label and the train number at
// arrival and at departure ("--" where the train starts or ends): appended to the text, or on
// its own.
void AppendRtDtoraTulmaRecord(std::string& text, std::size_t seq, TransitPlace place,
                              const Transit& transit, int trainNumber,
                              std::string_view regionLabel);
std::string FormatRtDtoraTulmaRecord(std::size_t seq, TransitPlace place, const Transit& transit,
                                     int trainNumber, std::string_view regionLabel);

}  // namespace fenwara::output
