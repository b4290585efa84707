#pragma once

#include <cstdint>

#include "ports/progress.h"

namespace fenwara::output {

// A writer's use of the progress bar: position 0 at its start, then after every item visited
// trunc(done * 100.0 / total). The bar is only told about positions that differ from the one
// it shows, which spares the screen millions of calls for a national timetable.
class CWriterProgress {
 public:
  explicit CWriterProgress(IProgress& progress) : m_progress(progress) {}

  void ShowStart();
  void SetTotal(std::uint64_t total) { m_total = total; }
  void Advance();
  // The same as count calls of Advance: every position they would show, in order.
  void Advance(std::uint64_t count);

 private:
  void Show(int percent);

  IProgress& m_progress;
  std::uint64_t m_total = 0;
  std::uint64_t m_done = 0;
  int m_shown = -1;
};

}  // namespace fenwara::output
