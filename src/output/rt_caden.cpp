#include "output/rt_caden.h"

#include "output/communication_generator.h"
#include "output/fixed_width.h"
#include "output/output_texts.h"
#include "output/writer_file.h"

namespace fenwara {
namespace output {

std::string FormatRtCadenRecord() {
  std::string record = "0163";
  AppendLeftAligned(record, kCadenceCode, 10);
  AppendLeftAligned(record, "Cadenza Unificata", 60);
  return record;
}

}  // namespace output

int CCommunicationGenerator::WriteRtCaden(const std::string& folder) {
  m_frame.ShowStatusText(output::texts::WriterStatus(output::kRtCadenFile));
  output::CWriterFile file(m_frame, folder, output::kRtCadenFile, m_staging);
  if (!file.Create()) {
    return 0;
  }
  return file.WriteLine(output::FormatRtCadenRecord()) && file.Close() ? 1 : 0;
}

}  // namespace fenwara
