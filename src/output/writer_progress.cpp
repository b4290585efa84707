#include "output/writer_progress.h"

namespace fenwara::output {

void CWriterProgress::ShowStart() {
  m_done = 0;
  m_shown = -1;
  Show(0);
}

void CWriterProgress::Advance() {
  ++m_done;
  if (m_total == 0) {
    return;  // no item was counted, so none can be visited
  }
  const double percent = static_cast<double>(m_done) * 100.0 / static_cast<double>(m_total);
  Show(static_cast<int>(percent));
}

void CWriterProgress::Show(int percent) {
  if (percent == m_shown) {
    return;
  }
  m_shown = percent;
  m_frame.SetProgress(m_bar, percent);
}

}  // namespace fenwara::output
