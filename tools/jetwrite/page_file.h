#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "little_endian.h"

// The output file seen as numbered pages. It is written under a temporary name beside the
// output and only takes the output's name once complete, so a failed write leaves nothing.
namespace fenwara::jetwrite {

class PageFile {
 public:
  PageFile(const std::filesystem::path& output, std::size_t page_size);
  ~PageFile();
  PageFile(const PageFile&) = delete;
  PageFile& operator=(const PageFile&) = delete;

  std::uint32_t Allocate();
  void Write(std::uint32_t page, const Bytes& contents);
  void Commit();

 private:
  std::filesystem::path output_;
  std::filesystem::path temporary_;
  std::size_t page_size_;
  std::ofstream stream_;
  std::uint32_t page_count_ = 0;
  bool committed_ = false;
};

}  // namespace fenwara::jetwrite
