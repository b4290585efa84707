#pragma once

#include <cstdint>
#include <optional>

#include "jet_format.h"
#include "little_endian.h"
#include "page_file.h"
#include "row_page.h"

// Memo data: short values stay in the row; longer ones go to long-value pages, as one row when
// they fit a page and otherwise as a chain of rows, each starting with a pointer to the next.
namespace fenwara::jetwrite {

class LongValueStore {
 public:
  LongValueStore(const JetFormat& format, PageFile& file);

  // Stores `data` and returns the memo field the row holds: length and kind, pointer, and
  // for short values the data itself.
  Bytes Store(const Bytes& data);
  // Writes the partly filled long-value page.
  void Flush();

  // Values up to this size stay in the row.
  static constexpr std::size_t kInlineLimit = 64;

 private:
  std::uint32_t StoreChain(const Bytes& data);

  const JetFormat& format_;
  PageFile& file_;
  std::optional<RowPage> page_;
  std::uint32_t page_number_ = 0;
};

}  // namespace fenwara::jetwrite
