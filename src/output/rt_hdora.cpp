#include "output/rt_hdora.h"

#include "model/timetable.h"
#include "output/communication_generator.h"
#include "output/fixed_width.h"
#include "output/output_texts.h"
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
  AppendZeroPadded(record, static_cast<std::int64_t>(seq), 6);
  AppendLeftAligned(record, trainNumber, 20);
  record.append(10, ' ');
  AppendZeroPadded(record, contractedPassenger, 4);
  AppendZeroPadded(record, 0, 4);
  AppendZeroPadded(record, train.m_metres, 8);
  AppendZeroPadded(record, train.m_minutes, 4);
  AppendZeroPadded(record, train.m_contractMetres, 8);
  AppendZeroPadded(record, train.m_contractMinutes, 4);
  AppendLeftAligned(record, train.CategoryCode(), 10);
  record.push_back(' ');
  AppendLeftAligned(record, "", 20);
  record.append("000000");
  AppendLeftAligned(record, route, 120);
  return record;
}

}  // namespace output

int CCommunicationGenerator::WriteRtHdora(const std::string& folder, ProgressBarId bar,
                                          const CTimetable& timetable, int /*numberChangeMode*/,
                                          int nonPassengerMode) {
  m_frame.ShowStatusText(output::texts::WriterStatus(output::kRtHdoraFile));
  output::CWriterProgress progress(m_frame, bar);
  progress.ShowStart();
  progress.SetTotal(timetable.m_trains.size());

  output::CWriterFile file(m_frame, folder, output::kRtHdoraFile);
  if (!file.Create()) {
    return 0;
  }
  std::size_t seq = 0;
  for (const CTrain& train : timetable.m_trains) {
    progress.Advance();
    const output::TrainTreatment treatment =
        output::TreatmentOf(timetable, train, nonPassengerMode);
    if (treatment != output::TrainTreatment::LeftOut) {
      const int flag = treatment == output::TrainTreatment::Contracted ? 1 : 0;
      if (!file.WriteLine(output::FormatRtHdoraRecord(seq, train, flag))) {
        return 0;
      }
    }
    ++seq;
  }
  return file.Close() ? 1 : 0;
}

}  // namespace fenwara
