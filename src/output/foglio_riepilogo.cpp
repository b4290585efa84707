#include "output/foglio_riepilogo.h"

#include <cstdint>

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
    line.append(line.empty() ? "" : "\t");
    line.append(column);
  }
  line.append(monthHeader);
  return line;
}

std::string FormatSummaryRow(std::size_t seq, const CTrain& train, bool contracted,
                             std::string_view relation, std::string_view monthCounts) {
  const std::int64_t days = static_cast<std::int64_t>(train.m_runningDays.size());
  const bool hasTransits = !train.m_transits.empty();
  const std::string none;

  std::string line = DecimalText(static_cast<std::int64_t>(seq));
  const auto column = [&line](std::string_view text) {
    line.push_back('\t');
    line.append(text);
  };
  column(DecimalText(train.m_number));
  column(none);  // a train keeps one number along its route, so the second and third stay empty
  column(none);
  column(train.m_category);
  column(contracted ? record::kContractedCell : record::kNotContractedCell);
  column(relation);
  column(hasTransits ? FormatClockTime(train.m_transits.front().m_departure) : none);
  column(hasTransits ? FormatClockTime(train.m_transits.back().m_arrival) : none);
  column(contracted ? train.m_contractFromName : none);
  column(contracted ? train.m_contractToName : none);
  column(contracted ? FormatClockTime(train.m_contractDeparture) : none);
  column(contracted ? FormatClockTime(train.m_contractArrival) : none);
  column(FormatKilometres(static_cast<double>(train.m_metres)));
  column(FormatDuration(train.m_minutes));
  column(contracted ? FormatKilometres(static_cast<double>(train.m_contractMetres)) : "0");
  column(contracted ? FormatDuration(train.m_contractMinutes) : none);
  column(DecimalText(days));
  // The product is formed in whole metres first: a train without running days shows 0,000
  // whatever the sign of its contracted metres, never -0,000.
  column(contracted ? FormatKilometres(static_cast<double>(train.m_contractMetres * days)) : "0");
  column(contracted ? FormatDuration(std::int64_t{train.m_contractMinutes} * days) : none);
  column(FormatRunSpan(train.m_runningDays));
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
  progress.SetTotal(timetable.m_trains.size());

  output::CWriterFile file(folder, output::kFoglioRiepilogoFile, m_staging);
  if (!file.Create()) {
    return file.FirstFailure();
  }
  output::CMonthTally tally(timetable.PeriodStartYear(), timetable.PeriodStartMonth(),
                            timetable.PeriodEndYear(), timetable.PeriodEndMonth());
  if (!file.WriteLine(output::FormatSummaryHeader(tally.HeaderText()))) {
    return file.FirstFailure();
  }
  output::CRelationList relations;
  std::size_t seq = 0;
  for (const CTrain& train : timetable.m_trains) {
    progress.Advance();
    const output::TrainTreatment treatment = output::TreatmentOf(timetable, train, otherTrains);
    if (treatment != output::TrainTreatment::LeftOut) {
      // The writer's list keeps every relation, so it always knows one.
      const std::string relation =
          relations.RelationOf(train.m_originName, train.m_destinationName).value();
      const std::string row =
          output::FormatSummaryRow(seq, train, treatment == output::TrainTreatment::Contracted,
                                   relation, tally.CountsText(train.m_runningDays));
      if (!file.WriteLine(row)) {
        return file.FirstFailure();
      }
    }
    ++seq;
  }
  return file.Finish();
}

}  // namespace fenwara
