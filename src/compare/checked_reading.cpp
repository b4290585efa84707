#include "compare/checked_reading.h"

#include <future>

#include "check/communication_check.h"
#include "check/communication_folder.h"

namespace fenwara::compare {

CheckedCommunication CheckAndRead(const std::string& folder) {
  CheckedCommunication result{.folder = folder};
  switch (check::StateOfFolder(folder)) {
    case check::FolderState::Folder:
      break;
    case check::FolderState::Missing:
      result.trouble = FolderTrouble::Missing;
      return result;
    case check::FolderState::Inaccessible:
      result.trouble = FolderTrouble::Inaccessible;
      return result;
    case check::FolderState::File:
    case check::FolderState::NotAFolder:
      result.trouble = FolderTrouble::NotAFolder;
      return result;
  }
  result.faults = check::CCommunicationCheck(folder).FaultCount();
  if (result.faults > 0) {
    result.trouble = FolderTrouble::Faults;
    return result;
  }
  // A file changed between the check and the reading is told as the reading found it.
  SnapshotReading reading = ReadSnapshot(folder);
  if (!reading.snapshot) {
    result.trouble = FolderTrouble::Unreadable;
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
