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

void CWriterProgress::Advance(std::uint64_t count) {
  const std::uint64_t end = m_done + count;
  if (m_total == 0) {
    m_done = end;
    return;
  }
  // Each step of the position comes at the first item whose count reaches it; the positions
  // in between are never reached by any count and are not shown by the item-by-item calls.
  while (m_done < end) {
    const int next = m_shown + 1;
    std::uint64_t at = (static_cast<std::uint64_t>(next) * m_total + 99) / 100;
    if (at <= m_done) {
      at = m_done + 1;
    }
    if (at > end) {
      m_done = end;
      break;
    }
    m_done = at - 1;
    Advance();
  }
}

void CWriterProgress::Show(int percent) {
  if (percent == m_shown) {
    return;
  }
  m_shown = percent;
  m_progress.ShowPosition(percent);
}

}  // namespace fenwara::output
