#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fenwara::check {

// What the path given as the communication's folder is: only a folder can be checked.
enum class FolderState { Folder, Missing, Inaccessible, File, NotAFolder };

FolderState StateOfFolder(const std::string& folder);

// What else the folder holds besides the eight files: the first `limit` names in name order
// and how many there are.
struct OtherEntries {
  std::vector<std::string> names;  // as the file system spells them
  std::uint64_t count = 0;
};

OtherEntries OtherEntriesOf(const std::string& folder, const std::vector<std::string>& eight,
                            std::size_t limit);

}  // namespace fenwara::check
