// fenwara-jet-reader: reads a Jet file with libmdb on behalf of the engine, which runs it as
// a child process so that a damaged file can crash or hang only this process.
//
//   fenwara-jet-reader catalog|columns|rows ...   one request (see reader_request.h), answered
//                                                 on file descriptor 3
//   fenwara-jet-reader serve                      requests over the control socket on file
//                                                 descriptor 3, each in a process of its own
//                                                 (see request_server.h)
//
// Messages are framed as wire_format.h says.

#include <csignal>
#include <string_view>
#include <vector>

#include "jet/reader/reader_request.h"
#include "jet/reader/request_server.h"

namespace {

constexpr int kChannelFd = 3;

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string_view> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (words.size() == 1 && words[0] == "serve") {
    return fenwara::jet::reader::ServeRequests(kChannelFd, fenwara::jet::reader::RunRequest);
  }
  return fenwara::jet::reader::RunRequest(words, kChannelFd);
}
