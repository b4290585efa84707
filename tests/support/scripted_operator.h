#pragma once

// A scripted operator: answers the run's questions from a script and records everything the
// program shows, in order, so tests can assert on the exact sequence of texts.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/timetable.h"
#include "ports/run_operator.h"
#include "ui/message_look.h"

namespace fenwara {
using ui::kWritersCaption;
using ui::MessageIcon;
}  // namespace fenwara

namespace fenwara::testing {

// A message as the desktop program shows it: its text, icon and caption.
struct ShownMessage {
  std::string text;
  MessageIcon icon;
  std::string caption;
  std::optional<NoticeId> id;  // none for a message of the shell's own
  int systemError = 0;
};

class ScriptedOperator : public IOperator {
 public:
  // Answers, consumed in order. An empty optional cancels the choice.
  std::deque<std::optional<std::string>> sourceAnswers;
  std::deque<std::optional<std::string>> folderAnswers;
  // Answers in place of the parameters dialog; by default it cancels.
  std::function<std::optional<RunParameters>(CTimetable&)> parameters =
      [](CTimetable&) -> std::optional<RunParameters> { return std::nullopt; };

  // What happened, in order: "open", "save", "repaint", "status:<text>", "message", "params",
  // "close", "bar+", "bar-".
  std::vector<std::string> events;
  std::vector<ShownMessage> messages;
  std::vector<std::string> statusTexts;
  std::vector<int> progress;  // every position shown, in order
  int barsAlive = 0;
  int barsCreated = 0;
  bool windowClosed = false;

  // Runs at every stage title, after it is recorded: what happens meanwhile on the disk.
  std::function<void(std::string_view)> onStatus;

  void ShowStage(std::string_view text) override {
    statusTexts.emplace_back(text);
    events.push_back("status:" + std::string(text));
    if (onStatus) {
      onStatus(text);
    }
  }
  void StartProgress() override {
    ++barsAlive;
    ++barsCreated;
    events.emplace_back("bar+");
  }
  void ShowPosition(int percent) override { progress.push_back(percent); }
  void EndProgress() override {
    --barsAlive;
    events.emplace_back("bar-");
  }
  void Tell(const Notice& notice) override {
    const ui::MessageLook look = ui::LookOf(notice.id);
    messages.push_back(
        {notice.text, look.icon, std::string(look.caption), notice.id, notice.systemError});
    events.emplace_back("message");
  }
  std::optional<std::string> ChooseSource() override {
    events.emplace_back("open");
    return Next(sourceAnswers);
  }
  std::optional<std::string> ChooseOutputFolder() override {
    events.emplace_back("save");
    return Next(folderAnswers);
  }
  void Redraw() override { events.emplace_back("repaint"); }
  void Finish() override {
    windowClosed = true;
    events.emplace_back("close");
  }
  std::optional<RunParameters> ChooseParameters(CTimetable& timetable) override {
    events.emplace_back("params");
    return parameters(timetable);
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
