#pragma once

// A scripted operator: answers the run's dialogs from a script and records everything the
// program shows, in order, so tests can assert on the exact sequence of texts.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/export_frame.h"
#include "model/timetable.h"

namespace fenwara::testing {

struct ShownMessage {
  std::string text;
  MessageIcon icon;
  std::string caption;
};

class ScriptedOperator : public IOperator {
 public:
  // Answers, consumed in order. An empty optional cancels the dialog.
  std::deque<std::optional<std::string>> openFileAnswers;
  std::deque<std::optional<std::string>> saveFileAnswers;
  // Runs in place of the parameters dialog; by default it cancels.
  std::function<ParamsDialogResult(CTimetable&)> paramsDialog = [](CTimetable&) {
    return ParamsDialogResult{};
  };

  // What happened, in order: "open", "save", "repaint", "status:<text>", "message", "params",
  // "close", "bar+", "bar-".
  std::vector<std::string> events;
  std::vector<FileDialogRequest> openRequests;
  std::vector<FileDialogRequest> saveRequests;
  std::vector<ShownMessage> messages;
  std::vector<std::string> statusTexts;
  std::vector<int> progress;  // every SetProgress position, in order
  int barsAlive = 0;
  int barsCreated = 0;
  bool windowClosed = false;

  // Runs at every status text, after it is recorded: what happens meanwhile on the disk.
  std::function<void(std::string_view)> onStatus;

  void ShowStatusText(std::string_view text) override {
    statusTexts.emplace_back(text);
    events.push_back("status:" + std::string(text));
    if (onStatus) {
      onStatus(text);
    }
  }
  ProgressBarId CreateProgressBar() override {
    ++barsAlive;
    ++barsCreated;
    events.emplace_back("bar+");
    return barsCreated;
  }
  void SetProgress(ProgressBarId, int percent) override { progress.push_back(percent); }
  void DestroyProgressBar(ProgressBarId) override {
    --barsAlive;
    events.emplace_back("bar-");
  }
  void ShowMessageBox(std::string_view text, MessageIcon icon, std::string_view caption) override {
    messages.push_back({std::string(text), icon, std::string(caption)});
    events.emplace_back("message");
  }
  std::optional<std::string> AskOpenFile(const FileDialogRequest& request) override {
    openRequests.push_back(request);
    events.emplace_back("open");
    return Next(openFileAnswers);
  }
  std::optional<std::string> AskSaveFile(const FileDialogRequest& request) override {
    saveRequests.push_back(request);
    events.emplace_back("save");
    return Next(saveFileAnswers);
  }
  void RepaintNow() override { events.emplace_back("repaint"); }
  void CloseMainWindow() override {
    windowClosed = true;
    events.emplace_back("close");
  }
  ParamsDialogResult RunParamsDialog(CTimetable& timetable) override {
    events.emplace_back("params");
    return paramsDialog(timetable);
  }

 private:
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& answers) {
    if (answers.empty()) {
      return std::nullopt;
    }
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace fenwara::testing
