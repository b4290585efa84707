/*
 * Writes a file of one protocol record: the generation date, the first and last day of the period,
 * and fixed texts for the other fields. The writer turns the dates into compact text and
 * FormatRtProtoRecord lays them out, so the formatting itself knows neither the clock nor the
 * timetable.
 */
#include "output/rt_proto.h"

#include <optional>

#include "model/timetable.h"
#include "output/communication_generator.h"
#include "output/output_texts.h"
#include "output/writer_file.h"
#include "record/field_writer.h"

namespace fenwara {
namespace output {

// Taking the dates as text lets a caller pass an empty one where there is no date. The calls
// append one after another, so their order is that of the fields.
std::string FormatRtProtoRecord(std::string_view generationDate, std::string_view periodStart,
                                std::string_view periodEnd) {
  using record::kRtProto;
  namespace field = record::rt_proto;
  std::string text;
  record::AppendFixed(text, kRtProto[field::kPrefix]);
  record::AppendText(text, kRtProto[field::kGenerationDate], generationDate);
  record::AppendFixed(text, kRtProto[field::kCommunicationNumber]);
  record::AppendText(text, kRtProto[field::kPeriodStart], periodStart);
  record::AppendText(text, kRtProto[field::kPeriodEnd], periodEnd);
  record::AppendFixed(text, kRtProto[field::kOperator]);
  return text;
}

}  // namespace output

MaybeFailure CCommunicationGenerator::WriteRtProto(const std::string& folder,
                                                   const CTimetable& timetable) {
  // The date is the one of the moment the writer starts, even if midnight passes meanwhile.
  const LocalDate today = m_today();
  m_progress.ShowStage(output::texts::WriterStatus(output::kRtProtoFile));

  output::CWriterFile file(folder, output::kRtProtoFile, m_staging);
  if (!file.Create()) {
    return file.FirstFailure();
  }
  // Without a period its two fields stay blank.
  const std::optional<CommunicationPeriod>& period = timetable.Period();
  // The parameters are views of temporary strings, which live until this whole statement ends; by
  // then the record holds its own text.
  const std::string record =
      output::FormatRtProtoRecord(FormatCompactDate(today.year, today.month, today.day),
                                  period ? FormatCompactDate(period->first) : "",
                                  period ? FormatCompactDate(period->last) : "");
  file.WriteLine(record);
  return file.Finish();
}

}  // namespace fenwara
