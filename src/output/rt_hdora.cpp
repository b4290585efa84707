#include "output/rt_hdora.h"

#include "model/timetable.h"
#include "output/communication_generator.h"
#include "output/fixed_width.h"
#include "output/output_texts.h"
#include "output/train_items_writer.h"
#include "output/train_selection.h"
#include "output/writer_file.h"
#include "output/writer_progress.h"

namespace fenwara {
namespace output {

std::string FormatRtHdoraRecord(std::size_t seq, const CTrain& train, int contractedPassenger) {
  std::string trainNumber;
  AppendZeroPadded(trainNumber, train.m_number, 5);
  std::string route = train.m_originName;
  route.append(" / ");
  route.append(train.m_destinationName);

  std::string record = "0163";
  AppendZeroPaddedField(record, static_cast<std::int64_t>(seq), 6, "progressivo treno");
  AppendLeftAlignedField(record, trainNumber, 20, "numero treno");
  record.append(10, ' ');
  AppendZeroPadded(record, contractedPassenger, 4);
  AppendZeroPadded(record, 0, 4);
  AppendZeroPaddedField(record, train.m_metres, 8, "metri");
  AppendZeroPaddedField(record, train.m_minutes, 4, "minuti di percorrenza");
  AppendZeroPaddedField(record, train.m_contractMetres, 8, "metri contrattuali");
  AppendZeroPaddedField(record, train.m_contractMinutes, 4, "minuti contrattuali");
  AppendLeftAligned(record, train.CategoryCode(), 10);
  record.push_back(' ');
  AppendLeftAligned(record, "", 20);
  record.append("000000");
  AppendLeftAlignedField(record, route, 120, "percorso");
  return record;
}

}  // namespace output

int CCommunicationGenerator::WriteRtHdora(const std::string& folder, ProgressBarId bar,
                                          const CTimetable& timetable, int /*numberChangeMode*/,
                                          int nonPassengerMode) {
  // One header per train: the train is its own single item.
  return output::WriteTrainItems(
      m_frame, folder, m_staging, bar, output::kRtHdoraFile, timetable, nonPassengerMode,
      [](const CTrain&) { return std::size_t{1}; },
      [&](const CTrain& train, std::size_t seq, bool leftOut, output::CWriterFile& file,
          output::CWriterProgress& progress) {
        progress.Advance();
        if (leftOut) {
          return true;
        }
        const bool contracted = output::TreatmentOf(timetable, train, nonPassengerMode) ==
                                output::TrainTreatment::Contracted;
        return file.WriteLine(output::FormatRtHdoraRecord(seq, train, contracted ? 1 : 0));
      });
}

}  // namespace fenwara
