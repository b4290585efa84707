#include "output/records_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "output/rt_dtora.h"
#include "output/train_items_writer.h"
#include "output/writer_progress.h"
#include "output_fixture.h"
#include "text/cp1252.h"

namespace fenwara::testing {
namespace {

// The positions the bar would show were every item advanced alone.
std::vector<int> ItemByItem(std::uint64_t total) {
  ScriptedOperator frame;
  output::CWriterProgress progress(frame);
  progress.ShowStart();
  progress.SetTotal(total);
  for (std::uint64_t k = 0; k < total; ++k) {
    progress.Advance();
  }
  return frame.progress;
}

TEST(WriterProgress, AdvancingManyItemsAtOnceShowsWhatAdvancingThemOneByOneShows) {
  const std::uint64_t totals[] = {1, 2, 3, 7, 99, 100, 101, 1000, 40001};
  const std::uint64_t steps[] = {1, 2, 5, 37, 1000, 50000};
  for (const std::uint64_t total : totals) {
    for (const std::uint64_t step : steps) {
      ScriptedOperator frame;
      output::CWriterProgress progress(frame);
      progress.ShowStart();
      progress.SetTotal(total);
      for (std::uint64_t done = 0; done < total; done += step) {
        progress.Advance(std::min(step, total - done));
      }
      EXPECT_EQ(frame.progress, ItemByItem(total)) << total << " by " << step;
    }
  }
}

// Enough trains for the records to be formatted in several runs, on both threads; every fifth
// train is a goods train, left out of the files when non-passenger trains are. The third stop
// of the train at longNameAt, if any, has a name too long for its field.
void AddManyTrains(CTimetable& timetable, std::size_t trains,
                   std::size_t longNameAt = std::numeric_limits<std::size_t>::max()) {
  timetable.AddPassengerCategory("Regionale");
  for (std::size_t t = 0; t < trains; ++t) {
    CTrain& train =
        AddTestTrain(timetable, static_cast<int>(1000 + t), t % 5 == 4 ? "Merci" : "Regionale");
    const int stops = static_cast<int>(t % 23);
    for (int s = 0; s < stops; ++s) {
      const std::string code = "S" + std::to_string((t * 7 + static_cast<std::size_t>(s)) % 500);
      const std::string name = t == longNameAt && s == 2 ? std::string(41, 'N') : "Fermata " + code;
      train.AddTransit(s + 1, code, name, At(6, s), At(6, s + 1), s * 1500, s % 3 == 0 ? 'T' : 'F');
    }
  }
}

// The file as the record formatter makes it, record by record, train after train.
std::string ExpectedRtDtora(const CTimetable& timetable, bool leaveOutGoods) {
  std::string bytes;
  for (std::size_t seq = 0; seq < timetable.Trains().size(); ++seq) {
    const CTrain& train = timetable.Trains()[seq];
    if (leaveOutGoods && seq % 5 == 4) {  // the goods trains
      continue;
    }
    const std::size_t count = train.Transits().size();
    for (std::size_t i = 0; i < count; ++i) {
      bytes += output::FormatRtDtoraRecord(seq, {i, i == 0, i + 1 == count}, train.Transits()[i]) +
               "\r\n";
    }
  }
  return bytes;
}

std::uint64_t TransitsOf(const CTimetable& timetable) {
  std::uint64_t total = 0;
  for (const CTrain& train : timetable.Trains()) {
    total += train.Transits().size();
  }
  return total;
}

using RecordsAheadTest = OutputFolderTest;

// Formatted ahead on a second thread or not, the file holds every record in its place, and the
// bar shows the positions of an item-by-item run.
TEST_F(RecordsAheadTest, ALargeFileIsTheRecordFormattersRecordsInOrder) {
  CTimetable timetable;
  AddManyTrains(timetable, 6000);
  ASSERT_GT(TransitsOf(timetable), 4 * output::kItemsPerFormattedRun);
  for (const int nonPassengerMode : {0, 1}) {
    SCOPED_TRACE(nonPassengerMode);
    m_operator.progress.clear();
    ASSERT_EQ(
        Written(m_generator.WriteRtDtora(Folder(), timetable, OtherTrainsOf(nonPassengerMode))), 1);
    EXPECT_EQ(FileBytes("RT_DTORA.TXT"), ExpectedRtDtora(timetable, nonPassengerMode == 1));
    EXPECT_EQ(m_operator.progress, ItemByItem(TransitsOf(timetable)));
    EXPECT_TRUE(m_operator.messages.empty());
  }
}

// A value that does not fit, far into the file: the writer stops at that train, with the bar
// where an item-by-item run would have left it, and nothing of the file is put in place.
TEST_F(RecordsAheadTest, AValueThatDoesNotFitFarIntoTheFileStopsTheWriterAtItsItem) {
  const std::size_t late = 5001;  // a passenger train with stops
  CTimetable timetable;
  AddManyTrains(timetable, 6000, late);
  ASSERT_GE(timetable.Trains()[late].Transits().size(), 3u);
  ASSERT_EQ(timetable.Trains()[late].Transits()[2].stationName, std::string(41, 'N'));
  std::uint64_t before = 0;
  for (std::size_t t = 0; t < late; ++t) {
    before += timetable.Trains()[t].Transits().size();
  }

  EXPECT_EQ(Written(m_generator.WriteRtDtora(Folder(), timetable, OtherTrainsOf(0))), 0);
  ASSERT_EQ(m_operator.messages.size(), 1u);
  EXPECT_EQ(m_operator.messages[0].text,
            text::Cp1252FromUtf8(
                "Errore nel file RT_DTORA.TXT: il campo \"nome stazione\" del treno 6001 non "
                "entra nel suo spazio del tracciato.\n\nLa generazione della comunicazione è "
                "interrotta."));
  EXPECT_EQ(m_operator.messages[0].icon, MessageIcon::Warning);
  const std::uint64_t total = TransitsOf(timetable);
  const std::vector<int> shown = ItemByItem(total);
  const int stoppedAt = static_cast<int>((before + 3) * 100 / total);
  ASSERT_FALSE(m_operator.progress.empty());
  EXPECT_EQ(m_operator.progress.back(), stoppedAt);
  EXPECT_EQ(m_operator.progress,
            std::vector<int>(shown.begin(), std::find(shown.begin(), shown.end(), stoppedAt) + 1));
  EXPECT_TRUE(std::filesystem::is_empty(Folder()));
}

// Whatever else stops the formatting of a run (no memory left), on either thread, reaches the
// writer when it takes that run, as it was thrown; the runs before it are whole.
TEST(FormatAhead, AFailureOtherThanARefusedValueIsThrownWhereItsRunIsTaken) {
  CTimetable timetable;
  AddManyTrains(timetable, 6000);
  std::vector<std::size_t> items;
  for (const CTrain& train : timetable.Trains()) {
    items.push_back(train.Transits().size());
  }
  const std::size_t failing = 4321;
  output::CFormatAhead ahead(
      timetable, items, output::kItemsPerFormattedRun, [](std::size_t) { return true; },
      [&](const CTrain& train, std::size_t seq, output::CRecordSink& sink) {
        if (seq == failing) {
          throw std::bad_alloc();
        }
        for (std::size_t i = 0; i < train.Transits().size(); ++i) {
          sink.Add(output::FormatRtDtoraRecord(seq, {i, i == 0, false}, train.Transits()[i]));
        }
      });
  ASSERT_GT(ahead.RunCount(), 2u);
  std::size_t run = 0;
  for (; run < ahead.RunCount(); ++run) {
    output::FormattedTrains formatted;
    try {
      formatted = ahead.Take(run);
    } catch (const std::bad_alloc&) {
      break;
    }
    EXPECT_FALSE(formatted.stoppedAt) << run;
    EXPECT_LE(formatted.endTrain, failing) << run;
  }
  ASSERT_LT(run, ahead.RunCount()) << "the failure never reached the writer";
}

}  // namespace
}  // namespace fenwara::testing
