#pragma once

#include "cli/command.h"

namespace fenwara::cli {

// fenwara-cli --help: the usage text on standard output.
class CHelpCommand : public ICommand {
 public:
  explicit CHelpCommand(const CommandStreams& streams) : m_streams(streams) {}
  int Run() override;

 private:
  CommandStreams m_streams;
};

// fenwara-cli --version: the program's name and version on standard output.
class CVersionCommand : public ICommand {
 public:
  explicit CVersionCommand(const CommandStreams& streams) : m_streams(streams) {}
  int Run() override;

 private:
  CommandStreams m_streams;
};

}  // namespace fenwara::cli
