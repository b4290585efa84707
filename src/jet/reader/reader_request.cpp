/*
 * Matches the words of one request to one of three senders, which write their answer through a
 * channel made for that request. The words are checked before a sender starts, so a refused
 * request returns status 64 with nothing written.
 */
#include "jet/reader/reader_request.h"

#include <charconv>
#include <string>

#include "jet/reader/mdb_file_reader.h"

namespace fenwara::jet::reader {
namespace {

constexpr int kUsageStatus = 64;

}  // namespace

int RunRequest(const std::vector<std::string_view>& words, int outputFd) {
  if (words.size() < 2) {
    return kUsageStatus;
  }
  // libmdb wants the path as a C string.
  const std::string path(words[1]);
  COutputChannel out(outputFd);
  if (words.size() == 2 && words[0] == "catalog") {
    SendCatalog(path.c_str(), out);
    return 0;
  }
  if (words.size() >= 3 && words[0] == "columns") {
    const std::vector<std::string_view> tables(words.begin() + 2, words.end());
    SendTableColumns(path.c_str(), tables, out);
    return 0;
  }
  if (words.size() >= 3 && words[0] == "rows") {
    std::vector<unsigned int> columns;
    for (std::size_t i = 3; i < words.size(); ++i) {
      unsigned int position = 0;
      const std::string_view word = words[i];
      // The number must fill the whole word and fit 16 bits: "12" gives 12, while "", "12x", "-1"
      // and "70000" refuse the request.
      const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), position);
      if (error != std::errc{} || end != word.data() + word.size() || position > 0xffffu) {
        return kUsageStatus;
      }
      columns.push_back(position);
    }
    SendTableRows(path.c_str(), words[2], columns, out);
    return 0;
  }
  return kUsageStatus;
}

}  // namespace fenwara::jet::reader
