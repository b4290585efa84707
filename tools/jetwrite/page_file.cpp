/*
 * Hands out page numbers in sequence and writes pages to a temporary file at page number times
 * page size, so they may arrive in any order. Commit must come last: it closes the file and
 * renames it to the output path, and until it succeeds the destructor deletes the temporary file.
 */
#include "page_file.h"

#include <limits>
#include <system_error>

#include "jet_write.h"

namespace fenwara::jetwrite {

PageFile::PageFile(const std::filesystem::path& output, std::size_t page_size)
    : output_(output), temporary_(output), page_size_(page_size) {
  temporary_ += ".partial";
  stream_.open(temporary_, std::ios::binary | std::ios::trunc);
  if (!stream_) {
    throw Error("cannot create " + temporary_.string());
  }
}

PageFile::~PageFile() {
  if (!committed_) {
    // Windows does not delete an open file, and the error-code overload below keeps the destructor
    // from throwing.
    stream_.close();
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
  }
}

std::uint32_t PageFile::Allocate() {
  // Row pointers keep the page number in 24 bits.
  if (page_count_ >= (1u << 24)) {
    throw Error("the database would need more than 16777216 pages");
  }
  return page_count_++;
}

void PageFile::Write(std::uint32_t page, const Bytes& contents) {
  stream_.seekp(static_cast<std::streamoff>(page) * static_cast<std::streamoff>(page_size_));
  stream_.write(reinterpret_cast<const char*>(contents.data()),
                static_cast<std::streamsize>(contents.size()));
  if (!stream_) {
    throw Error("cannot write " + temporary_.string());
  }
}

void PageFile::Commit() {
  // Closing flushes buffered bytes, so a late write failure is caught before the output is
  // replaced.
  stream_.close();
  if (!stream_) {
    throw Error("cannot write " + temporary_.string());
  }
  std::error_code error;
  std::filesystem::rename(temporary_, output_, error);
  if (error) {
    throw Error("cannot move " + temporary_.string() + " to " + output_.string() + ": " +
                error.message());
  }
  committed_ = true;
}

}  // namespace fenwara::jetwrite
