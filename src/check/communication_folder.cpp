/*
 * Tells what kind of thing a path is, and gathers the folder entries that are not among the
 * expected names, holding at most a set number of names in memory however many entries there are.
 */
#include "check/communication_folder.h"

#include <algorithm>

#include "textfile/file_kind.h"

namespace fenwara::check {

FolderState StateOfFolder(const std::string& folder) {
  switch (textfile::KindOf(folder)) {
    case textfile::FileKind::Directory:
      return FolderState::Folder;
    case textfile::FileKind::Missing:
      return FolderState::Missing;
    case textfile::FileKind::Inaccessible:
      return FolderState::Inaccessible;
    case textfile::FileKind::Regular:
      return FolderState::File;
    default:
      return FolderState::NotAFolder;
  }
}

OtherEntries OtherEntriesOf(const std::string& folder, const std::vector<std::string>& eight,
                            std::size_t limit) {
  OtherEntries others;
  // The first names in name order, kept as a heap of at most `limit` whose top is the last.
  textfile::ForEachEntry(folder, [&](std::string_view name) {
    if (std::find(eight.begin(), eight.end(), name) != eight.end()) {
      return;
    }
    // Counted before the limit is applied, so the count also covers names that are not kept.
    ++others.count;
    if (others.names.size() < limit) {
      others.names.emplace_back(name);
      std::push_heap(others.names.begin(), others.names.end());
    } else if (limit > 0 && name < others.names.front()) {
      // The greatest kept name moves to the back, where the smaller one overwrites it: with a
      // limit of 2 and "b" and "d" kept, "a" replaces "d".
      std::pop_heap(others.names.begin(), others.names.end());
      others.names.back() = name;
      std::push_heap(others.names.begin(), others.names.end());
    }
  });
  std::sort_heap(others.names.begin(), others.names.end());
  return others;
}

}  // namespace fenwara::check
