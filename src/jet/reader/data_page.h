#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace fenwara::jet::reader {

// The row slots of a data page. Each slot holds the row's offset in its low 13 bits; a row
// ends where the row of the slot before it starts (the first at the page's end). Flag 0x8000
// marks a row that is not read in its place: deleted, or moved there from another slot that
// points to it. Flag 0x4000 alone marks a slot whose row is a pointer (row number, then a
// three-byte page number) to where the row now lives, because it grew.
struct DataPageLayout {
  std::size_t pageSize;
  std::size_t rowCountOffset;
};

enum class SlotKind { Row, NotHere, Pointer };

struct RowSlot {
  SlotKind kind = SlotKind::NotHere;
  std::size_t start = 0;
  std::size_t size = 0;
};

struct RowPointer {
  std::uint32_t page = 0;
  std::uint32_t row = 0;
};

inline constexpr unsigned char kDataPageType = 1;

// Whether the page is a data page of the table whose definition is on tableDefinitionPage.
bool IsDataPageOf(const unsigned char* page, std::uint32_t tableDefinitionPage);

// The number of slots, or nothing when their table does not fit in the page.
std::optional<std::size_t> SlotCount(const unsigned char* page, const DataPageLayout& layout);

// Slot n of a page with slotCount slots, or nothing when the row it marks for reading lies
// outside the page (or over the slot table). Read in place, a slot flagged 0x8000 is NotHere
// and not checked further. Reached through a pointer, the slot must carry that flag (else
// its row would be read twice: nothing) and is a Row or, for a row moved again, a Pointer.
std::optional<RowSlot> SlotAt(const unsigned char* page, const DataPageLayout& layout,
                              std::size_t slotCount, std::size_t n, bool reachedByPointer = false);

// Where a Pointer slot's row leads; nothing when the slot is too short to hold a pointer.
std::optional<RowPointer> PointerOf(const unsigned char* page, const RowSlot& slot);

}  // namespace fenwara::jet::reader
