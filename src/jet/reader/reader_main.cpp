// fenwara-jet-reader: reads a Jet file with libmdb on behalf of the engine, which runs it as
// a child process so that a damaged file can crash or hang only this process.
//
//   fenwara-jet-reader catalog <absolute path>
//   fenwara-jet-reader columns <absolute path> <table name>...
//   fenwara-jet-reader rows <absolute path> <table name> [<column position>...]
//
// Table names are UTF-8, as the catalog sends them; column positions are decimal, 0-based.
//
// Messages go to file descriptor 3 (see wire_format.h).

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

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
  if (argc >= 4 && std::strcmp(argv[1], "columns") == 0) {
    const std::vector<std::string_view> tables(argv + 3, argv + argc);
    fenwara::jet::reader::SendTableColumns(argv[2], tables, out);
    return 0;
  }
  if (argc >= 4 && std::strcmp(argv[1], "rows") == 0) {
    std::vector<unsigned int> columns;
    for (int i = 4; i < argc; ++i) {
      char* end = nullptr;
      const unsigned long position = std::strtoul(argv[i], &end, 10);
      if (end == argv[i] || *end != '\0' || position > 0xffffu) {
        return 64;
      }
      columns.push_back(static_cast<unsigned int>(position));
    }
    fenwara::jet::reader::SendTableRows(argv[2], argv[3], columns, out);
    return 0;
  }
  return 64;
}
