#include "compare/checked_reading.h"

#include <future>

namespace fenwara::compare {

CheckedCommunication CheckAndRead(const std::string& folder) {
  CheckedCommunication result{.folder = folder, .soundness = check::SoundnessOf(folder)};
  if (!result.soundness.Sound()) {
    return result;
  }
  // A file changed between the check and the reading is told as the reading found it.
  SnapshotReading reading = ReadSnapshot(folder);
  if (!reading.snapshot) {
    result.failure = std::move(reading.failure);
    return result;
  }
  result.snapshot = std::move(reading.snapshot);
  return result;
}

std::pair<CheckedCommunication, CheckedCommunication> CheckAndReadBoth(const std::string& before,
                                                                       const std::string& after) {
  auto later = std::async(std::launch::async, [&after] { return CheckAndRead(after); });
  CheckedCommunication earlier = CheckAndRead(before);
  return {std::move(earlier), later.get()};
}

}  // namespace fenwara::compare
