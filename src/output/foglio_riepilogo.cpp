/*
 * Writes the summary sheet: a header line, then a tab-separated row for each train that is not
 * left out. WriteFoglioRiepilogo decides how a train is treated, gets its relation and month
 * counts, and passes them to FormatSummaryRow. One month tally supplies the end of the header and
 * of the rows, so their month columns line up. The first line that cannot be written ends the
 * writer with the file's first failure.
 */
#include "output/foglio_riepilogo.h"

#include <cstdint>
#include <vector>

#include "model/timetable.h"
#include "output/communication_generator.h"
#include "output/fixed_width.h"
#include "output/month_tally.h"
#include "output/output_texts.h"
#include "output/relation_list.h"
#include "output/summary_values.h"
#include "output/train_selection.h"
#include "output/writer_file.h"
#include "output/writer_progress.h"
#include "record/fixed_texts.h"

namespace fenwara {
namespace output {

std::string FormatSummaryHeader(std::string_view monthHeader) {
  std::string line;
  for (const std::string_view column : record::kSummaryColumns) {
    // The first column is recognised by the line still being empty, so its name must not be an
    // empty text, or the next column would lose its tab.
    line.append(line.empty() ? "" : "\t");
    line.append(column);
  }
  // The month text brings its own leading tab for each month, so none is added here.
  line.append(monthHeader);
  return line;
}

std::string FormatSummaryRow(std::size_t seq, const CTrain& train, const TrainContract* contract,
                             std::string_view relation, std::string_view monthCounts) {
  // Held in 64 bits so that the products with metres and minutes below are too: 900000 metres over
  // 3000 days is 2700000000, more than a 32-bit int holds.
  const std::int64_t days = static_cast<std::int64_t>(train.RunningDays().size());
  const std::vector<Transit>& transits = train.Transits();
  const std::string none;

  std::string line = DecimalText(static_cast<std::int64_t>(seq));
  // Each call writes its tab even for an empty text, so a missing value leaves an empty cell and
  // the later columns stay under their headings. The text is copied at once, so passing a
  // temporary string is fine.
  const auto column = [&line](std::string_view text) {
    line.push_back('\t');
    line.append(text);
  };
  column(DecimalText(train.Number()));
  column(none);  // a train keeps one number along its route, so the second and third stay empty
  column(none);
  column(train.Category());
  column(contract ? record::kContractedCell : record::kNotContractedCell);
  column(relation);
  // The route's times are the departure from the first transit and the arrival at the last.
  // Without transits both cells stay empty, which also keeps front and back from being called on
  // an empty vector.
  column(transits.empty() ? none : FormatClockTime(transits.front().departure));
  column(transits.empty() ? none : FormatClockTime(transits.back().arrival));
  column(contract ? contract->fromName : none);
  column(contract ? contract->toName : none);
  column(contract ? FormatClockTime(contract->departure) : none);
  column(contract ? FormatClockTime(contract->arrival) : none);
  column(FormatKilometres(static_cast<double>(train.Metres())));
  column(FormatDuration(train.Minutes()));
  column(contract ? FormatKilometres(static_cast<double>(contract->metres)) : "0");
  column(contract ? FormatDuration(contract->minutes) : none);
  column(DecimalText(days));
  // The product is formed in whole metres first: a train without running days shows 0,000
  // whatever the sign of its contracted metres, never -0,000.
  column(contract ? FormatKilometres(static_cast<double>(contract->metres * days)) : "0");
  // The contracted minutes of one run times the running days: 95 minutes on 10 days is 950.
  column(contract ? FormatDuration(std::int64_t{contract->minutes} * days) : none);
  column(FormatRunSpan(train.RunningDays()));
  line.append(monthCounts);
  return line;
}

}  // namespace output

MaybeFailure CCommunicationGenerator::WriteFoglioRiepilogo(const std::string& folder,
                                                           const CTimetable& timetable,
                                                           OtherTrains otherTrains) {
  m_progress.ShowStage(output::texts::WriterStatus(output::kFoglioRiepilogoFile));
  output::CWriterProgress progress(m_progress);
  progress.ShowStart();
  // The total counts every train, and Advance below is called for the left-out ones too, so the
  // two agree at the end.
  progress.SetTotal(timetable.Trains().size());

  output::CWriterFile file(folder, output::kFoglioRiepilogoFile, m_staging);
  if (!file.Create()) {
    return file.FirstFailure();
  }
  // An invalid date's month is -1: no month columns then.
  const CCalendarDate first = timetable.PeriodFirst();
  const CCalendarDate last = timetable.PeriodLast();
  output::CMonthTally tally(first.Year(), first.Month(), last.Year(), last.Month());
  if (!file.WriteLine(output::FormatSummaryHeader(tally.HeaderText()))) {
    return file.FirstFailure();
  }
  // Kept outside the loop so that relations found for earlier trains are still known for later
  // ones.
  output::CRelationList relations;
  std::size_t seq = 0;
  for (const CTrain& train : timetable.Trains()) {
    progress.Advance();
    const output::TrainTreatment treatment = output::TreatmentOf(timetable, train, otherTrains);
    if (treatment != output::TrainTreatment::LeftOut) {
      // The writer's list keeps every relation, so it always knows one.
      const std::string relation =
          relations.RelationOf(train.OriginName(), train.DestinationName()).value();
      // A contracted train is one with a contract.
      const TrainContract* contract =
          treatment == output::TrainTreatment::Contracted ? &*train.Contract() : nullptr;
      // The contract pointer refers to the train's own contract and is null for a train not
      // treated as contracted, even if it has one.
      const std::string row = output::FormatSummaryRow(seq, train, contract, relation,
                                                       tally.CountsText(train.RunningDays()));
      if (!file.WriteLine(row)) {
        return file.FirstFailure();
      }
    }
    // Left-out trains are counted too, so the number is the train's position in the timetable: if
    // the second of three is left out, the rows show 0 and 2.
    ++seq;
  }
  return file.Finish();
}

}  // namespace fenwara
