#pragma once

#include <string>

#include "cli/command.h"

namespace fenwara::cli {

// fenwara-cli --check FOLDER: checks the communication in the folder and writes its report to
// standard output; 0 when it found no fault, 1 otherwise (a missing or unreadable file is a
// fault), 2 with a message when FOLDER is not a folder.
class CCheckCommand : public ICommand {
 public:
  CCheckCommand(std::string folder, const CommandStreams& streams)
      : m_folder(std::move(folder)), m_streams(streams) {}
  int Run() override;

 private:
  std::string m_folder;
  CommandStreams m_streams;
};

}  // namespace fenwara::cli
