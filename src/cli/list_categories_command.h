#pragma once

#include "cli/cli_options.h"
#include "cli/command.h"

namespace fenwara::cli {

// fenwara-cli --list-categories SOURCE: the database's categories on standard output, read no
// further than the train headers when the read is whole so far. 0 when they were listed from
// such a read, 1 otherwise (the list of an incomplete read is given all the same).
class CListCategoriesCommand : public ICommand {
 public:
  CListCategoriesCommand(const CliOptions& options, const RunServicesFactory& services,
                         const CommandStreams& streams)
      : m_options(options), m_services(services), m_streams(streams) {}
  int Run() override;

 private:
  const CliOptions& m_options;
  const RunServicesFactory& m_services;
  CommandStreams m_streams;
};

}  // namespace fenwara::cli
