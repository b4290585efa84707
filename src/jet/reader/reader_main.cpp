// fenwara-jet-reader: reads a Jet file with libmdb on behalf of the engine, which runs it as
// a child process so that a damaged file can crash or hang only this process.
//
//   fenwara-jet-reader catalog <absolute path>
//   fenwara-jet-reader rows <absolute path> <table name in code page 1252>
//
// Messages go to file descriptor 3 (see wire_format.h).

#include <csignal>
#include <cstring>
#include <string_view>

#include "jet/reader/mdb_file_reader.h"

namespace {

constexpr int kOutputFd = 3;

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  fenwara::jet::reader::OutputChannel out(kOutputFd);
  if (argc == 3 && std::strcmp(argv[1], "catalog") == 0) {
    fenwara::jet::reader::SendCatalog(argv[2], out);
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "rows") == 0) {
    fenwara::jet::reader::SendTableRows(argv[2], argv[3], out);
    return 0;
  }
  return 64;
}
