#pragma once

#include <string_view>

namespace fenwara {

// What a long step shows of itself while it runs: the stage's title in the status strip and its
// position on the progress bar. Texts are code page 1252 bytes.
class IProgress {
 public:
  virtual ~IProgress() = default;
  // Shows the title at once.
  virtual void ShowStage(std::string_view title) = 0;
  // 0 to 100; called once per item, implementations touch the screen only when it changes.
  virtual void ShowPosition(int percent) = 0;
};

}  // namespace fenwara
