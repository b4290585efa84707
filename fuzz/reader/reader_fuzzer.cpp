// Fuzz target: the Jet reader's own code (catalog and rows, with libmdb) in process, over the
// bytes of a Jet file. The stream it sends must always be one the engine can decode; the
// reader may give up on a damaged file, which is its answer and no fault. Crashes inside
// libmdb itself are known and left to the process isolation of the real program.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/reader/captured_channel.h"
#include "fuzz/reader/mdb_tracking.h"
#include "jet/jet_file_check.h"
#include "jet/reader/mdb_file_reader.h"
#include "jet/reader/output_channel.h"

namespace {

using fenwara::jet::reader::COutputChannel;
using fenwara::jet::reader::ReaderGaveUp;

constexpr std::size_t kMaxTablesRead = 8;

// The input as a file libmdb can open by name, without touching the disk.
class MemoryFile {
 public:
  MemoryFile(const std::uint8_t* data, std::size_t size)
      : m_fd(::memfd_create("fenwara-reader-fuzz", MFD_CLOEXEC)) {
    if (m_fd < 0 || ::write(m_fd, data, size) != static_cast<ssize_t>(size)) {
      std::abort();
    }
  }
  ~MemoryFile() { ::close(m_fd); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  std::string Path() const { return "/proc/self/fd/" + std::to_string(m_fd); }

 private:
  int m_fd;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const MemoryFile file(data, size);
  const std::string path = file.Path();
  // The engine hands the reader only files that carry a Jet signature.
  if (fenwara::jet::ProblemWithJetFile(path)) {
    return 0;
  }
  std::vector<std::string> tables;
  try {
    COutputChannel out(-1);
    fenwara::jet::reader::CollectTableNames(&tables);
    fenwara::jet::reader::SendCatalog(path.c_str(), out);
  } catch (const ReaderGaveUp&) {
  }
  fenwara::jet::reader::CollectTableNames(nullptr);
  fenwara::fuzz::ReleaseLeftoverMdbObjects();
  for (std::size_t i = 0; i < tables.size() && i < kMaxTablesRead; ++i) {
    try {
      COutputChannel out(-1);
      fenwara::jet::reader::SendTableColumns(path.c_str(), {tables[i]}, out);
    } catch (const ReaderGaveUp&) {
    }
    fenwara::fuzz::ReleaseLeftoverMdbObjects();
    try {
      COutputChannel out(-1);
      fenwara::jet::reader::SendTableRows(path.c_str(), tables[i], {}, out);
    } catch (const ReaderGaveUp&) {
    }
    fenwara::fuzz::ReleaseLeftoverMdbObjects();
  }
  return 0;
}
