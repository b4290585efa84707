#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "check/communication_check.h"
#include "compare/communication_snapshot.h"

namespace fenwara::compare {

// A communication folder checked, and read when the check found nothing wrong.
struct CheckedCommunication {
  std::string folder{};
  std::optional<CCommunicationSnapshot> snapshot{};
  check::FolderSoundness soundness{};
  // Where a sound folder's reading stopped: a file changed after the check.
  std::optional<SnapshotFailure> failure{};
};

// Only a sound communication is read: any fault the check finds (a missing or unreadable file
// among them) leaves the folder unread, for `--check` to tell.
CheckedCommunication CheckAndRead(const std::string& folder);

// Both folders checked and read side by side, each on a thread of its own.
std::pair<CheckedCommunication, CheckedCommunication> CheckAndReadBoth(const std::string& before,
                                                                       const std::string& after);

}  // namespace fenwara::compare
