/*
 * Decodes the slot table of a raw page held by the caller, keeping no state and giving nothing
 * where the bytes contradict each other. SlotCount comes first, since SlotAt relies on a count
 * that fits the page. A Pointer slot goes to PointerOf, and the slot it leads to is read by SlotAt
 * again with reachedByPointer set.
 */
#include "jet/reader/data_page.h"

namespace fenwara::jet::reader {
namespace {

constexpr unsigned kOffsetMask = 0x1fff;
constexpr unsigned kNotHereFlag = 0x8000;
constexpr unsigned kPointerFlag = 0x4000;
constexpr std::size_t kTableDefinitionOffset = 4;
constexpr std::size_t kPointerSize = 4;

unsigned Le16(const unsigned char* at) {
  return static_cast<unsigned>(at[0]) | static_cast<unsigned>(at[1]) << 8;
}

std::uint32_t Le32(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// Two bytes of count, then two for each slot: with the count at 12, three slots end at 20.
std::size_t SlotTableEnd(const DataPageLayout& layout, std::size_t slotCount) {
  return layout.rowCountOffset + 2 + 2 * slotCount;
}

}  // namespace

bool IsDataPageOf(const unsigned char* page, std::uint32_t tableDefinitionPage) {
  return page[0] == kDataPageType && Le32(page + kTableDefinitionOffset) == tableDefinitionPage;
}

std::optional<std::size_t> SlotCount(const unsigned char* page, const DataPageLayout& layout) {
  const std::size_t count = Le16(page + layout.rowCountOffset);
  if (SlotTableEnd(layout, count) > layout.pageSize) {
    return std::nullopt;
  }
  return count;
}

std::optional<RowSlot> SlotAt(const unsigned char* page, const DataPageLayout& layout,
                              std::size_t slotCount, std::size_t n, bool reachedByPointer) {
  // The caller keeps n below slotCount; it is not checked here.
  const unsigned raw = Le16(page + layout.rowCountOffset + 2 + 2 * n);
  RowSlot slot;
  const bool notHere = (raw & kNotHereFlag) != 0;
  if (notHere != reachedByPointer) {
    if (reachedByPointer) {
      return std::nullopt;
    }
    return slot;
  }
  slot.kind = (raw & kPointerFlag) != 0 ? SlotKind::Pointer : SlotKind::Row;
  const std::size_t start = raw & kOffsetMask;
  // The slot before is at rowCountOffset + 2 * n, and its flags are masked off, so a row not read
  // here still bounds its neighbour. On a 4096-byte page, slots 0x0fc0 and 0x4f80 make slot 1 a
  // Pointer at 3968 of 64 bytes.
  const std::size_t end =
      n == 0 ? layout.pageSize : Le16(page + layout.rowCountOffset + 2 * n) & kOffsetMask;
  if (start < SlotTableEnd(layout, slotCount) || start >= end || end > layout.pageSize) {
    return std::nullopt;
  }
  slot.start = start;
  slot.size = end - start;
  return slot;
}

std::optional<RowPointer> PointerOf(const unsigned char* page, const RowSlot& slot) {
  if (slot.size < kPointerSize) {
    return std::nullopt;
  }
  // Bytes 05 10 02 00 give row 5 on page 0x210.
  const unsigned char* at = page + slot.start;
  return RowPointer{static_cast<std::uint32_t>(at[1]) | static_cast<std::uint32_t>(at[2]) << 8 |
                        static_cast<std::uint32_t>(at[3]) << 16,
                    at[0]};
}

}  // namespace fenwara::jet::reader
