#pragma once

#include <cstdint>

#include "frame/export_frame.h"

namespace fenwara::output {

// A writer's use of the progress bar: position 0 at its start, then after every item visited
// trunc(done * 100.0 / total). The bar is only told about positions that differ from the one
// it shows, which spares the screen millions of calls for a national timetable.
class CWriterProgress {
 public:
  CWriterProgress(IExportFrame& frame, ProgressBarId bar) : m_frame(frame), m_bar(bar) {}

  void ShowStart();
  void SetTotal(std::uint64_t total) { m_total = total; }
  void Advance();
  // The same as count calls of Advance: every position they would show, in order.
  void Advance(std::uint64_t count);

 private:
  void Show(int percent);

  IExportFrame& m_frame;
  ProgressBarId m_bar;
  std::uint64_t m_total = 0;
  std::uint64_t m_done = 0;
  int m_shown = -1;
};

}  // namespace fenwara::output
