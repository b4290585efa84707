// A reader for tests that serves requests as the real one does, each in a process forked for
// it, and breaks down on the rows of the table Fermate as its name says: "...-crash" crashes,
// "...-spin" burns processor time without end, as libmdb does in its endless loops on a
// damaged table. Every other request is the real reader's.

#include <csignal>
#include <string_view>
#include <vector>

#include "jet/reader/reader_request.h"
#include "jet/reader/request_server.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  const std::string_view name = argc > 0 ? argv[0] : "";
  const bool crash = name.ends_with("-crash");
  const auto run = [crash](const std::vector<std::string_view>& words, int outputFd) {
    if (words.size() >= 3 && words[0] == "rows" && words[2] == "Fermate") {
      if (crash) {
        std::raise(SIGSEGV);
      }
      volatile unsigned long spin = 0;
      for (;;) {
        spin = spin + 1;
      }
    }
    return fenwara::jet::reader::RunRequest(words, outputFd);
  };
  return fenwara::jet::reader::ServeRequests(3, run);
}
