#pragma once

// The small communication written by hand for the check's tests, as the report reads it: its
// figures are worked out from its files in the comments of report_data_test.cpp.

#include <cstddef>
#include <filesystem>
#include <string>

#include "check/hand_made_communication.h"
#include "record/rt_hdora_layout.h"
#include "report/report_data.h"

namespace fenwara::report::testing {

using check::testing::HandMadeCommunication;
using check::testing::ScratchFolder;

// How many times `what` stands in `text`, overlapping or not.
inline std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// The figures of a communication written into a folder of its own and read back.
inline ReportData HandMade(const HandMadeCommunication& communication = HandMadeCommunication()) {
  ScratchFolder folder;
  communication.Write(folder.Path());
  return ReadSoundCommunication(folder.Path().string()).data.value();
}

// The hand-made communication with train 77's category named with every character HTML gives
// a meaning to, and an accented letter in code page 1252; the header keeps its first ten.
inline HandMadeCommunication WithHostileCategory() {
  HandMadeCommunication communication;
  std::string& header = communication.files["RT_HDORA.TXT"][1];
  const record::Field& category = record::kRtHdora[record::rt_hdora::kCategory];
  header.replace(category.start, category.width, "<b>&\"Merci");
  std::string& row = communication.files["FoglioRiepilogo.TXT"][2];
  row.replace(row.find("Merci"), 5, "<b>&\"Merci'\xE8");
  return communication;
}

}  // namespace fenwara::report::testing
