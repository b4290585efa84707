#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check/communication_folder.h"
#include "check/file_faults.h"

namespace fenwara::check {

// The names of the eight files of a communication, in the order the writers produce them.
const std::vector<std::string>& CommunicationFileNames();

// The faults of the eight files of the communication in a folder. The files are read, never
// written; each once, from start to end.
class CCommunicationCheck {
 public:
  explicit CCommunicationCheck(const std::string& folder);

  const std::vector<CFileFaults>& Files() const { return m_files; }
  // What the folder holds besides the eight files: a notice, not a fault (the first kMaxListed
  // names, in name order, and how many there are).
  const std::vector<std::string>& ExtraEntries() const { return m_extraEntries; }
  std::uint64_t ExtraEntryCount() const { return m_extraEntryCount; }
  std::uint64_t FaultCount() const;

  // The report, code page 1252 lines each ending with '\n': every listed fault
  // "FILE:LINE:COLUMN: message" file by file, then the notices "avviso: ...", then a summary
  // line per file and a last line that says whether the communication can be sent.
  std::string Report() const;

 private:
  std::vector<CFileFaults> m_files;
  std::vector<std::string> m_extraEntries;
  std::uint64_t m_extraEntryCount = 0;
};

// A folder whose communication is to be read for what it holds (compared, reported): only one
// whose whole check finds no fault, a missing or unreadable file among them, since what faulty
// files give would look right and be wrong.
struct FolderSoundness {
  FolderState state = FolderState::Missing;
  std::uint64_t faults = 0;  // the check's, when the path is a folder
  bool Sound() const { return state == FolderState::Folder && faults == 0; }
};

FolderSoundness SoundnessOf(const std::string& folder);

}  // namespace fenwara::check
