#pragma once

#include <string>

#include "cli/command.h"

namespace fenwara::cli {

// fenwara-cli --compare OLD NEW: checks both communications, then writes their differences to
// standard output, as text or as tab-separated lines. Status as diff's: 0 no difference, 1
// differences, 2 trouble (a folder missing, not a folder, or with faults; the message points
// to --check).
class CCompareCommand : public ICommand {
 public:
  CCompareCommand(const CompareRequest& request, const CommandStreams& streams)
      : m_request(request), m_streams(streams) {}
  int Run() override;

 private:
  CompareRequest m_request;
  CommandStreams m_streams;
};

}  // namespace fenwara::cli
