/*
 * Places a memo value by its size: inside the returned field, on a long-value page shared with
 * other mid-sized values, or across a chain of pages. The shared page is kept in memory between
 * Store calls and written when the next such value does not fit or when Flush is called. A caller
 * must therefore call Flush after its last Store, or pointers already returned lead to a page that
 * is not in the file.
 */
#include "long_value_store.h"

#include <algorithm>
#include <span>
#include <vector>

namespace fenwara::jetwrite {
namespace {

constexpr std::uint32_t kInRow = 0x80000000u;
constexpr std::uint32_t kOnePage = 0x40000000u;

Bytes MemoField(std::uint32_t length_and_kind, std::uint32_t pointer) {
  Bytes field;
  AppendUint32(field, length_and_kind);
  AppendUint32(field, pointer);
  AppendUint32(field, 0);
  return field;
}

}  // namespace

LongValueStore::LongValueStore(const JetFormat& format, PageFile& file)
    : format_(format), file_(file) {}

Bytes LongValueStore::Store(const Bytes& data) {
  const auto length = static_cast<std::uint32_t>(data.size());
  if (data.size() <= kInlineLimit) {
    Bytes field = MemoField(kInRow | length, 0);
    field.insert(field.end(), data.begin(), data.end());
    return field;
  }
  if (data.size() <= format_.MaxRowSize()) {
    if (!page_ || !page_->Fits(data.size())) {
      // Flush has to run before page_number_ changes, since it writes the old page under that
      // number.
      Flush();
      page_number_ = file_.Allocate();
      page_.emplace(format_, RowPage::kLongValueOwner);
    }
    const std::size_t row = page_->Add(data);
    return MemoField(kOnePage | length, RowPointer(page_number_, row));
  }
  return MemoField(length, StoreChain(data));
}

std::uint32_t LongValueStore::StoreChain(const Bytes& data) {
  // Each piece fills a page of its own; its row begins with the pointer to the next piece.
  const std::size_t piece_size = format_.MaxRowSize() - 4;
  // Rounds up: with pieces of 2000 bytes, 4001 bytes give (4001 + 1999) / 2000 = 3.
  const std::size_t piece_count = (data.size() + piece_size - 1) / piece_size;
  std::vector<std::uint32_t> pages;
  // All numbers are allocated up front because each row holds the pointer to the page after it.
  for (std::size_t i = 0; i < piece_count; ++i) {
    pages.push_back(file_.Allocate());
  }
  for (std::size_t i = 0; i < piece_count; ++i) {
    const std::size_t begin = i * piece_size;
    const std::size_t end = std::min(data.size(), begin + piece_size);
    const std::span<const std::uint8_t> piece(data.data() + begin, end - begin);
    Bytes row;
    row.reserve(4 + piece.size());
    AppendUint32(row, i + 1 < piece_count ? RowPointer(pages[i + 1], 0) : 0);
    row.insert(row.end(), piece.begin(), piece.end());
    RowPage page(format_, RowPage::kLongValueOwner);
    page.Add(row);
    file_.Write(pages[i], page.Contents());
  }
  return RowPointer(pages.at(0), 0);
}

void LongValueStore::Flush() {
  if (page_) {
    file_.Write(page_number_, page_->Contents());
    page_.reset();
  }
}

}  // namespace fenwara::jetwrite
