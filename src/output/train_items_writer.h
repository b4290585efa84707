#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/export_frame.h"
#include "model/timetable.h"
#include "output/fixed_width.h"
#include "output/output_texts.h"
#include "output/train_selection.h"
#include "output/writer_file.h"
#include "output/writer_progress.h"

namespace fenwara::output {

// The skeleton of the writers that write one record per item of a train (its transits, its
// running days): status text, a progress total over the items of every train, the file, then
// train by train. A left-out train's items still advance the bar, and its sequence number is
// used up all the same, so every file numbers a train alike.
//
// countItems(train) gives a train's number of items; writeTrain(train, seq, leftOut, file,
// progress) visits them, advancing the progress once per item, and returns false after a
// failed write (the file has told the operator). A value that does not fit its field stops
// the writer with a message naming the file, the train and the field.
template <typename CountItems, typename WriteTrain>
int WriteTrainItems(IExportFrame& frame, const std::string& folder, textfile::CStagedFiles* staging,
                    ProgressBarId bar, std::string_view fileName, const CTimetable& timetable,
                    int nonPassengerMode, CountItems countItems, WriteTrain writeTrain) {
  frame.ShowStatusText(texts::WriterStatus(fileName));
  CWriterProgress progress(frame, bar);
  progress.ShowStart();
  std::uint64_t total = 0;
  for (const CTrain& train : timetable.m_trains) {
    total += countItems(train);
  }
  progress.SetTotal(total);

  CWriterFile file(frame, folder, fileName, staging);
  if (!file.Create()) {
    return 0;
  }
  std::size_t seq = 0;
  for (const CTrain& train : timetable.m_trains) {
    const bool leftOut = TreatmentOf(timetable, train, nonPassengerMode) == TrainTreatment::LeftOut;
    try {
      if (!writeTrain(train, seq, leftOut, file, progress)) {
        return 0;
      }
    } catch (const FieldOverflow& overflow) {
      // Nothing of the file is put in place: the file it was to replace stays as it was.
      frame.ShowMessageBox(texts::FieldDoesNotFit(fileName, train.m_number, overflow.field),
                           MessageIcon::Warning, kWritersCaption);
      return 0;
    }
    ++seq;
  }
  return file.Close() ? 1 : 0;
}

inline std::size_t TransitCount(const CTrain& train) {
  return train.m_transits.size();
}
inline std::size_t RunningDayCount(const CTrain& train) {
  return train.m_runningDays.size();
}

}  // namespace fenwara::output
