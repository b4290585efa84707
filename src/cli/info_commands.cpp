/*
 * Both commands print one text through a CTerminal on the output stream, and the exit status
 * depends on whether it was written whole.
 */
#include "cli/info_commands.h"

#include <string>

#include "cli/cli_options.h"

#ifndef FENWARA_VERSION
#define FENWARA_VERSION "0"
#endif

namespace fenwara::cli {
namespace {

int WriteResult(const CommandStreams& streams, const std::string& text) {
  CTerminal listing(streams.out, false, streams.utf8);
  listing.WriteOwnText(text);
  // Flushed before Failed() is asked: a full disk may show only when the buffer is written out.
  listing.Flush();
  return listing.Failed() ? OutputFailed(streams.errors) : kExitCompleted;
}

}  // namespace

int CHelpCommand::Run() {
  return WriteResult(m_streams, UsageText());
}

int CVersionCommand::Run() {
  return WriteResult(m_streams, std::string("fenwara-cli ") + FENWARA_VERSION + "\n");
}

}  // namespace fenwara::cli
