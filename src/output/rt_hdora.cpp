/*
 * Writes one header record per train that is not left out, with its number, category, route,
 * metres and minutes, those of its contract, and a flag for contracted trains. WriteTrainItems
 * walks the trains with an item count of 1 each and passes the sequence number that goes into the
 * record. The flag comes from the train's treatment, worked out again here for each record.
 */
#include "output/rt_hdora.h"

#include <optional>

#include "model/timetable.h"
#include "output/communication_generator.h"
#include "output/fixed_width.h"
#include "output/output_texts.h"
#include "output/train_items_writer.h"
#include "output/train_selection.h"
#include "output/writer_file.h"
#include "output/writer_progress.h"
#include "record/field_writer.h"

namespace fenwara {
namespace output {

std::string FormatRtHdoraRecord(std::size_t seq, const CTrain& train, int contractedPassenger) {
  using record::kRtHdora;
  namespace field = record::rt_hdora;
  std::string trainNumber;
  // Padded beforehand because the number goes into its field as text: with a width of 5, train 87
  // would become 00087.
  AppendZeroPadded(trainNumber, train.Number(), field::kTrainNumberDigits);
  // The origin is always put first here, unlike in CRelationList, which may answer with the pair
  // turned round.
  std::string route = train.OriginName();
  route.append(" / ");
  route.append(train.DestinationName());
  // A train without a contract has none of its metres and minutes.
  const std::optional<TrainContract>& contract = train.Contract();

  std::string text;
  record::AppendFixed(text, kRtHdora[field::kPrefix]);
  record::AppendNumber(text, kRtHdora[field::kSeq], static_cast<std::int64_t>(seq));
  record::AppendText(text, kRtHdora[field::kTrainNumber], trainNumber);
  record::AppendFixed(text, kRtHdora[field::kBlankAfterNumber]);
  record::AppendNumber(text, kRtHdora[field::kContracted], contractedPassenger);
  record::AppendFixed(text, kRtHdora[field::kZero]);
  record::AppendNumber(text, kRtHdora[field::kMetres], train.Metres());
  record::AppendNumber(text, kRtHdora[field::kMinutes], train.Minutes());
  // The contract's figures depend only on whether the train has a contract, not on
  // contractedPassenger; nothing here ties the two, so a caller passing 0 for a train with a
  // contract still gets its metres and minutes.
  record::AppendNumber(text, kRtHdora[field::kContractMetres], contract ? contract->metres : 0);
  record::AppendNumber(text, kRtHdora[field::kContractMinutes], contract ? contract->minutes : 0);
  record::AppendText(text, kRtHdora[field::kCategory], train.CategoryCode());
  record::AppendFixed(text, kRtHdora[field::kSeparator]);
  record::AppendFixed(text, kRtHdora[field::kBlankAfterCategory]);
  record::AppendFixed(text, kRtHdora[field::kZeros]);
  record::AppendText(text, kRtHdora[field::kRoute], route);
  return text;
}

}  // namespace output

MaybeFailure CCommunicationGenerator::WriteRtHdora(const std::string& folder,
                                                   const CTimetable& timetable,
                                                   OtherTrains otherTrains) {
  // One header per train: the train is its own single item.
  return output::WriteTrainItems(
      m_progress, folder, m_staging, output::kRtHdoraFile, timetable, otherTrains,
      [](const CTrain&) { return std::size_t{1}; },
      [&](const CTrain& train, std::size_t seq, output::CRecordSink& sink) {
        // This may run on the second thread that formats ahead, so it should do no more than read
        // the timetable.
        const bool contracted = output::TreatmentOf(timetable, train, otherTrains) ==
                                output::TrainTreatment::Contracted;
        sink.Add(output::FormatRtHdoraRecord(seq, train, contracted ? 1 : 0));
      });
}

}  // namespace fenwara
