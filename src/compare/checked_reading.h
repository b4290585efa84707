#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "compare/communication_snapshot.h"

namespace fenwara::compare {

// Why a folder cannot be compared.
enum class FolderTrouble { None, Missing, Inaccessible, NotAFolder, Faults, Unreadable };

// A communication folder checked, and read when the check found nothing wrong.
struct CheckedCommunication {
  std::string folder{};
  std::optional<CCommunicationSnapshot> snapshot{};
  FolderTrouble trouble = FolderTrouble::None;
  std::uint64_t faults = 0;   // the check's, with FolderTrouble::Faults
  SnapshotFailure failure{};  // with FolderTrouble::Unreadable
};

// Only a sound communication is read: any fault the check finds (a missing or unreadable file
// among them) leaves the folder unread, for `--check` to tell.
CheckedCommunication CheckAndRead(const std::string& folder);

// Both folders checked and read side by side, each on a thread of its own.
std::pair<CheckedCommunication, CheckedCommunication> CheckAndReadBoth(const std::string& before,
                                                                       const std::string& after);

}  // namespace fenwara::compare
