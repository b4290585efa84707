/*
 * Writes a file of a single record made only of fixed texts, so nothing from the timetable or the
 * date enters it.
 */
#include "output/rt_caden.h"

#include "output/communication_generator.h"
#include "output/output_texts.h"
#include "output/writer_file.h"
#include "record/field_writer.h"

namespace fenwara {
namespace output {

std::string FormatRtCadenRecord() {
  using record::kRtCaden;
  namespace field = record::rt_caden;
  std::string text;
  // Each call adds its field at the end of the text, so the order of the calls is the order of the
  // fields in the record.
  record::AppendFixed(text, kRtCaden[field::kPrefix]);
  record::AppendFixed(text, kRtCaden[field::kCadence]);
  record::AppendFixed(text, kRtCaden[field::kDescription]);
  return text;
}

}  // namespace output

MaybeFailure CCommunicationGenerator::WriteRtCaden(const std::string& folder) {
  m_progress.ShowStage(output::texts::WriterStatus(output::kRtCadenFile));
  output::CWriterFile file(folder, output::kRtCadenFile, m_staging);
  if (!file.Create()) {
    return file.FirstFailure();
  }
  file.WriteLine(output::FormatRtCadenRecord());
  return file.Finish();
}

}  // namespace fenwara
