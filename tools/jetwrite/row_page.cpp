/*
 * Builds a page in memory from both ends: row bytes are stacked downward from the page's end while
 * two-byte offsets grow upward behind the row count. Add refreshes the count and free-space fields
 * after each row, so the contents can be written at any moment.
 */
#include "row_page.h"

#include <algorithm>
#include <stdexcept>

namespace fenwara::jetwrite {

namespace {
constexpr std::uint8_t kDataPageType = 0x01;
constexpr std::uint16_t kDeletedRowFlags = 0xc000;
}  // namespace

RowPage::RowPage(const JetFormat& format, std::array<std::uint8_t, 4> owner)
    : format_(&format), page_(format.page_size, 0), rows_start_(format.page_size) {
  PutUint8(page_, 0, kDataPageType);
  PutUint8(page_, 1, 0x01);
  std::copy(owner.begin(), owner.end(), page_.begin() + 4);
  PutUint16(page_, 2, static_cast<std::uint16_t>(FreeSpace()));
}

std::array<std::uint8_t, 4> RowPage::DataOwner(std::uint32_t definition_page) {
  Bytes bytes(4, 0);
  PutUint32(bytes, 0, definition_page);
  return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::size_t RowPage::FreeSpace() const {
  return rows_start_ - (format_->row_count_offset + 2 + 2 * row_count_);
}

bool RowPage::Fits(std::size_t row_size) const {
  // The extra two bytes pay for the row's own offset entry: a row of 100 bytes needs 102 free.
  return row_count_ < kMaxRowsPerPage && row_size + 2 <= FreeSpace();
}

std::size_t RowPage::Add(const Bytes& row, bool deleted) {
  if (!Fits(row.size())) {
    throw std::logic_error("row added to a page without room for it");
  }
  rows_start_ -= row.size();
  std::copy(row.begin(), row.end(), page_.begin() + static_cast<std::ptrdiff_t>(rows_start_));
  const auto flags = static_cast<std::uint16_t>(deleted ? kDeletedRowFlags : 0);
  // The slot index is the old row count, so the count may only rise after this write.
  PutUint16(page_, format_->row_count_offset + 2 + 2 * row_count_,
            static_cast<std::uint16_t>(rows_start_ | flags));
  ++row_count_;
  PutUint16(page_, format_->row_count_offset, static_cast<std::uint16_t>(row_count_));
  PutUint16(page_, 2, static_cast<std::uint16_t>(FreeSpace()));
  return row_count_ - 1;
}

}  // namespace fenwara::jetwrite
