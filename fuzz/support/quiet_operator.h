#pragma once

// An operator without a screen for the fuzz targets: it keeps the messages it is told (the
// targets check them) and answers the output-folder question with a fixed folder.

#include <optional>
#include <string>
#include <vector>

#include "ports/run_operator.h"

namespace fenwara::fuzz {

class QuietOperator : public IOperator {
 public:
  explicit QuietOperator(std::string outputFolder) : m_outputFolder(std::move(outputFolder)) {}

  std::vector<std::string> messages;
  std::vector<NoticeId> ids;
  int barsAlive = 0;
  int lastPercent = 0;

  std::optional<std::string> ChooseSource() override { return std::nullopt; }
  void Redraw() override {}
  void StartProgress() override { ++barsAlive; }
  void ShowStage(std::string_view) override {}
  void ShowPosition(int percent) override { lastPercent = percent; }
  void EndProgress() override { --barsAlive; }
  void Tell(const Notice& notice) override {
    messages.push_back(notice.text);
    ids.push_back(notice.id);
  }
  std::optional<RunParameters> ChooseParameters(CTimetable&) override { return std::nullopt; }
  std::optional<std::string> ChooseOutputFolder() override { return m_outputFolder; }
  void Finish() override {}

 private:
  std::string m_outputFolder;
};

}  // namespace fenwara::fuzz
