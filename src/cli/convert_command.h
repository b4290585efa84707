#pragma once

#include "cli/cli_options.h"
#include "cli/command.h"

namespace fenwara::cli {

// fenwara-cli SOURCE: the conversion into the output folder. 0 when the communication is
// complete, 2 for a choice of categories the parameters dialog would refuse after a read whole
// so far, 1 otherwise.
class CConvertCommand : public ICommand {
 public:
  CConvertCommand(const CliOptions& options, const RunServicesFactory& services,
                  const CommandStreams& streams)
      : m_options(options), m_services(services), m_streams(streams) {}
  int Run() override;

 private:
  const CliOptions& m_options;
  const RunServicesFactory& m_services;
  CommandStreams m_streams;
};

}  // namespace fenwara::cli
