#include "output/rt_proto.h"

#include "model/timetable.h"
#include "output/communication_generator.h"
#include "output/fixed_width.h"
#include "output/output_texts.h"
#include "output/writer_file.h"

namespace fenwara {
namespace output {

std::string FormatRtProtoRecord(std::string_view generationDate, std::string_view periodStart,
                                std::string_view periodEnd) {
  std::string record = "0163";
  AppendRightAligned(record, generationDate, 8);
  record.append("000001");
  AppendRightAligned(record, periodStart, 8);
  AppendRightAligned(record, periodEnd, 8);
  AppendLeftAligned(record, "Rotalnet Lendra", 40);
  return record;
}

}  // namespace output

int CCommunicationGenerator::WriteRtProto(const std::string& folder, const CTimetable& timetable) {
  // The date is the one of the moment the writer starts, even if midnight passes meanwhile.
  const LocalDate today = m_today();
  m_frame.ShowStatusText(output::texts::WriterStatus(output::kRtProtoFile));

  output::CWriterFile file(m_frame, folder, output::kRtProtoFile, m_staging);
  if (!file.Create()) {
    return 0;
  }
  const std::string record =
      output::FormatRtProtoRecord(FormatCompactDate(today.year, today.month, today.day),
                                  timetable.m_periodStart, timetable.m_periodEnd);
  return file.WriteLine(record) && file.Close() ? 1 : 0;
}

}  // namespace fenwara
