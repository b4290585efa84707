// A digit of a train number changed in RT_HDORA.TXT shows first as faults of the files read
// after it; where the transits and the sheet agree with each other, the header is the odd one,
// and the one place the fault is told (the sheet marked those trains).
#include "check/check_texts.h"
#include "check/file_checks.h"
#include "record/rt_hdora_layout.h"

namespace fenwara::check {

void CheckHeaderTrainNumbers(const CommunicationFacts& facts, CFileFaults& headers) {
  for (const TrainFacts& train : facts.trains) {
    if (!train.numberChangedInHeader) {
      continue;
    }
    const record::Field& numberField = record::kRtHdora[record::rt_hdora::kTrainNumber];
    headers.Add(train.line, numberField.start + 1, [&] {
      return texts::HeaderNumberDiffersFromTheOthers(numberField, train.number,
                                                     train.transitNumber);
    });
  }
}

}  // namespace fenwara::check
