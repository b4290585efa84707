#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/train.h"
#include "record/summary_sheet.h"

namespace fenwara::output {

using record::kFoglioRiepilogoFile;

// The header line of the summary sheet, without its line end; monthHeader is the tally's
// header text.
std::string FormatSummaryHeader(std::string_view monthHeader);

// One train's row, without its line end. contract is the contract the row shows, the train's
// own when it is a contracted train, null otherwise; monthCounts is the tally's counts text for
// the train.
std::string FormatSummaryRow(std::size_t seq, const CTrain& train, const TrainContract* contract,
                             std::string_view relation, std::string_view monthCounts);

}  // namespace fenwara::output
