// The benchmark's stronger floor: what reading the source costs at the least with libmdb.
//
//     fenwara-bench-mdb-floor DATABASE OUTPUT BYTES TABLE...
//
// reads every row of each named table through libmdb's row API in this one process (every
// column bound, mdb_fetch_row), then writes BYTES bytes to OUTPUT with one sequential run of
// large writes, as a converter that had nothing else to do would. It prints the rows read per
// table on standard error and exits 1 on any failure.

// glib first: libmdb's header includes it inside extern "C", where its C++ parts cannot be.
#include <glib.h>
// clang-format off
#include <mdbtools.h>
// clang-format on
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool ReadTable(MdbHandle* mdb, const std::string& name, long& rows) {
  std::string mutableName = name;
  MdbTableDef* table = mdb_read_table_by_name(mdb, mutableName.data(), MDB_TABLE);
  if (table == nullptr) {
    std::fprintf(stderr, "mdb-floor: no table %s\n", name.c_str());
    return false;
  }
  mdb_read_columns(table);
  const unsigned int count = table->num_cols;
  std::vector<std::vector<char>> values(count, std::vector<char>(MDB_BIND_SIZE));
  std::vector<int> lengths(count);
  for (unsigned int c = 0; c < count; ++c) {
    mdb_bind_column(table, static_cast<int>(c) + 1, values[c].data(), &lengths[c]);
  }
  mdb_rewind_table(table);
  rows = 0;
  while (mdb_fetch_row(table) != 0) {
    ++rows;
  }
  mdb_free_tabledef(table);
  return true;
}

bool WriteBytes(const char* path, long long total) {
  const std::vector<char> chunk(std::size_t{1} << 20, ' ');
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    return false;
  }
  bool ok = true;
  while (ok && total > 0) {
    const auto size = static_cast<std::size_t>(total < static_cast<long long>(chunk.size())
                                                   ? total
                                                   : static_cast<long long>(chunk.size()));
    const ssize_t written = write(fd, chunk.data(), size);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    ok = written > 0;
    total -= written;
  }
  return close(fd) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s DATABASE OUTPUT BYTES TABLE...\n", argv[0]);
    return 2;
  }
  MdbHandle* mdb = mdb_open(argv[1], MDB_NOFLAGS);
  if (mdb == nullptr || mdb_read_catalog(mdb, MDB_TABLE) == nullptr) {
    std::fprintf(stderr, "mdb-floor: cannot open %s\n", argv[1]);
    return 1;
  }
  for (int t = 4; t < argc; ++t) {
    long rows = 0;
    if (!ReadTable(mdb, argv[t], rows)) {
      return 1;
    }
    std::fprintf(stderr, "%s %ld\n", argv[t], rows);
  }
  mdb_close(mdb);
  if (!WriteBytes(argv[2], std::atoll(argv[3]))) {
    std::fprintf(stderr, "mdb-floor: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
