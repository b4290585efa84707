#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/timetable.h"
#include "output/fixed_width.h"
#include "output/output_texts.h"
#include "output/records_ahead.h"
#include "output/train_selection.h"
#include "output/writer_file.h"
#include "output/writer_progress.h"
#include "ports/failure.h"
#include "ports/progress.h"
#include "ports/run_operator.h"

namespace fenwara::output {

// About a megabyte of records of the larger files: enough to keep a thread busy for a while,
// little enough that the runs formatted ahead cost no memory worth counting.
inline constexpr std::size_t kItemsPerFormattedRun = 16384;

// The skeleton of the writers that write one record per item of a train (its transits, its
// running days): status text, a progress total over the items of every train, the file, then
// train by train. A left-out train's items still advance the bar, and its sequence number is
// used up all the same, so every file numbers a train alike.
//
// countItems(train) gives a train's number of items; formatTrain(train, seq, sink) formats its
// records, one per item. Records are formatted ahead, partly on a second thread (see
// CFormatAhead), and written here in order, the progress advanced once per item before it is
// written. A failed write ends the writer with the file's failure; a value that does not fit
// its field stops it at that item, with a failure naming the file, the train and the field, as
// if each record were formatted just before it is written.
template <typename CountItems>
MaybeFailure WriteTrainItems(IProgress& shown, const std::string& folder,
                             textfile::CStagedFiles* staging, std::string_view fileName,
                             const CTimetable& timetable, OtherTrains otherTrains,
                             CountItems countItems, TrainFormatter formatTrain) {
  shown.ShowStage(texts::WriterStatus(fileName));
  CWriterProgress progress(shown);
  progress.ShowStart();
  std::vector<std::size_t> items;
  items.reserve(timetable.Trains().size());
  std::uint64_t total = 0;
  for (const CTrain& train : timetable.Trains()) {
    items.push_back(countItems(train));
    total += items.back();
  }
  progress.SetTotal(total);

  CWriterFile file(folder, fileName, staging);
  if (!file.Create()) {
    return file.FirstFailure();
  }
  const auto leftOut = [&](std::size_t t) {
    return TreatmentOf(timetable, timetable.Trains()[t], otherTrains) == TrainTreatment::LeftOut;
  };
  CFormatAhead ahead(
      timetable, items, kItemsPerFormattedRun, [&](std::size_t t) { return !leftOut(t); },
      std::move(formatTrain));
  for (std::size_t run = 0; run < ahead.RunCount(); ++run) {
    const FormattedTrains formatted = ahead.Take(run);
    std::size_t record = 0;
    for (std::size_t t = formatted.firstTrain; t < formatted.endTrain; ++t) {
      if (leftOut(t)) {
        progress.Advance(items[t]);
        continue;
      }
      // A whole train at once when its records are all there and none of them can meet a
      // failed write: what the operator sees is the same.
      if (formatted.stoppedAt != t) {
        const std::string_view lines = formatted.records.Lines(record, record + items[t]);
        if (file.TakesWithoutWriting(lines.size())) {
          progress.Advance(items[t]);
          if (!file.WriteLines(lines)) {
            return file.FirstFailure();
          }
          record += items[t];
          continue;
        }
      }
      for (std::size_t item = 0; item < items[t]; ++item) {
        progress.Advance();
        if (formatted.stoppedAt == t && record == formatted.records.Count()) {
          // Nothing of the file is put in place: the file it was to replace stays as it was.
          Failure failure;
          failure.kind = FailureKind::FieldDoesNotFit;
          failure.file = fileName;
          failure.train = timetable.Trains()[t].Number();
          failure.field = formatted.refusedField;
          return failure;
        }
        if (!file.WriteLine(formatted.records.Record(record))) {
          return file.FirstFailure();
        }
        ++record;
      }
    }
  }
  return file.Finish();
}

inline std::size_t TransitCount(const CTrain& train) {
  return train.Transits().size();
}
inline std::size_t RunningDayCount(const CTrain& train) {
  return train.RunningDays().size();
}

}  // namespace fenwara::output
