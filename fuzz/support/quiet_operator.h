#pragma once

// An operator without a screen for the fuzz targets: it keeps the messages it is shown (the
// targets check them) and answers the output-folder dialog with a fixed folder.

#include <optional>
#include <string>
#include <vector>

#include "frame/export_frame.h"

namespace fenwara::fuzz {

class QuietOperator : public IOperator {
 public:
  explicit QuietOperator(std::string outputFile) : m_outputFile(std::move(outputFile)) {}

  std::vector<std::string> messages;
  std::vector<MessageIcon> icons;
  int barsAlive = 0;
  int lastPercent = 0;

  void ShowStatusText(std::string_view) override {}
  ProgressBarId CreateProgressBar() override {
    ++barsAlive;
    return 1;
  }
  void SetProgress(ProgressBarId, int percent) override { lastPercent = percent; }
  void DestroyProgressBar(ProgressBarId) override { --barsAlive; }
  void ShowMessageBox(std::string_view text, MessageIcon icon, std::string_view) override {
    messages.emplace_back(text);
    icons.push_back(icon);
  }
  std::optional<std::string> AskOpenFile(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> AskSaveFile(const FileDialogRequest&) override { return m_outputFile; }
  void RepaintNow() override {}
  void CloseMainWindow() override {}
  ParamsDialogResult RunParamsDialog(CTimetable&) override { return {}; }

 private:
  std::string m_outputFile;
};

}  // namespace fenwara::fuzz
