#pragma once

#include <optional>
#include <string>

#include "cli/command.h"

namespace fenwara::cli {

// fenwara-cli --report FOLDER [--against PREVIOUS]: writes the report page of the communication
// in FOLDER to standard output, with the one in PREVIOUS beside it; 0 when the page was written,
// 2 with a message when a folder is missing or its communication is not sound (the check tells
// why), 1 when the page did not reach standard output whole. Nothing is written into the folders.
class CReportCommand : public ICommand {
 public:
  CReportCommand(std::string folder, std::optional<std::string> previous,
                 const CommandStreams& streams)
      : m_folder(std::move(folder)), m_previous(std::move(previous)), m_streams(streams) {}
  int Run() override;

 private:
  std::string m_folder;
  std::optional<std::string> m_previous;
  CommandStreams m_streams;
};

}  // namespace fenwara::cli
