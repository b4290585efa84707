/*
 * Encodes a table's page numbers as a usage map row, choosing the form by the span from first to
 * last page, not by their count.
 */
#include "usage_map.h"

namespace fenwara::jetwrite {
namespace {

constexpr std::size_t kInlineBitmapBytes = 64;
constexpr std::uint8_t kBitmapPageType = 0x05;

void SetBit(Bytes& bytes, std::size_t offset, std::size_t bit) {
  bytes.at(offset + bit / 8) =
      static_cast<std::uint8_t>(bytes.at(offset + bit / 8) | (1u << (bit % 8)));
}

}  // namespace

Bytes EmptyUsageMap() {
  Bytes row(5 + kInlineBitmapBytes, 0);
  return row;
}

Bytes BuildUsageMap(const JetFormat& format, const std::vector<std::uint32_t>& pages,
                    PageFile& file) {
  constexpr std::size_t kInlinePages = kInlineBitmapBytes * 8;
  if (pages.empty()) {
    return EmptyUsageMap();
  }
  // Relies on ascending order: pages 1000 and 1511 differ by 511 and fit inline, while 1000 and
  // 1512 do not.
  if (pages.back() - pages.front() < kInlinePages) {
    Bytes row(5 + kInlineBitmapBytes, 0);
    PutUint32(row, 1, pages.front());
    for (std::uint32_t page : pages) {
      SetBit(row, 5, page - pages.front());
    }
    return row;
  }
  const std::size_t pages_per_bitmap = (format.page_size - 4) * 8;
  // Stretches count from page 0, so with 4096-byte pages (32736 bits each) a last page of 40000
  // needs two slots.
  const std::size_t bitmap_count = pages.back() / pages_per_bitmap + 1;
  Bytes row(1 + 4 * bitmap_count, 0);
  PutUint8(row, 0, 0x01);
  std::size_t next = 0;
  for (std::size_t index = 0; index < bitmap_count; ++index) {
    Bytes bitmap(format.page_size, 0);
    PutUint8(bitmap, 0, kBitmapPageType);
    PutUint8(bitmap, 1, 0x01);
    bool any = false;
    // A page from an earlier stretch would stall this cursor and drop everything after it.
    while (next < pages.size() && pages[next] / pages_per_bitmap == index) {
      SetBit(bitmap, 4, pages[next] % pages_per_bitmap);
      any = true;
      ++next;
    }
    // A stretch without owned pages costs no file page; its slot stays 0.
    if (any) {
      const std::uint32_t bitmap_page = file.Allocate();
      file.Write(bitmap_page, bitmap);
      PutUint32(row, 1 + 4 * index, bitmap_page);
    }
  }
  return row;
}

}  // namespace fenwara::jetwrite
