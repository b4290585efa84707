#pragma once

#include <cstdio>

#include "app/export_app.h"
#include "cli/cli_options.h"
#include "cli/terminal.h"

namespace fenwara::cli {

inline constexpr int kExitCompleted = 0;
inline constexpr int kExitNotCompleted = 1;
inline constexpr int kExitUsage = 2;

// One thing the batch converter can be asked to do; Run gives its exit status.
class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual int Run() = 0;
};

// Where a command's results and messages go: results to `out`, everything else to `errors`.
struct CommandStreams {
  std::FILE* out;
  CTerminal& errors;
  bool utf8;
};

// A command that runs the conversion's flow, with an operator of its own, through the run's
// reading and generation.
class CRunCommand : public ICommand {
 public:
  CRunCommand(const CliOptions& options, const RunServicesFactory& services,
              const CommandStreams& streams)
      : m_options(options), m_services(services), m_streams(streams) {}

 protected:
  const CliOptions& m_options;
  const RunServicesFactory& m_services;
  CommandStreams m_streams;
};

// A result meant for standard output that did not get there whole is no result: says so on
// `errors` and gives the status of a failed run.
int OutputFailed(CTerminal& errors);

// The run's reading and generation made for the operator, the whole run through them, and the
// engine shut down.
RunOutcome RunThrough(IOperator& person, const RunServicesFactory& services);

}  // namespace fenwara::cli
