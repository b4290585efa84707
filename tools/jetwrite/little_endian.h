/*
 * Writes integers into byte buffers low byte first, using shifts, so their layout does not depend
 * on the host. The Put functions overwrite bytes of a buffer that is already long enough, while
 * the Append functions extend it. Floating-point values pass through BitsOf first and are then
 * stored as integers.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Jet stores every number little-endian.
namespace fenwara::jetwrite {

using Bytes = std::vector<std::uint8_t>;

inline void PutUint8(Bytes& buffer, std::size_t offset, std::uint8_t value) {
  // at() throws std::out_of_range past the end; a Put never grows the buffer.
  buffer.at(offset) = value;
}

inline void PutUint16(Bytes& buffer, std::size_t offset, std::uint16_t value) {
  buffer.at(offset) = static_cast<std::uint8_t>(value & 0xFFu);
  buffer.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
}

inline void PutUint32(Bytes& buffer, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) {
    buffer.at(offset + i) = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu);
  }
}

inline void PutUint64(Bytes& buffer, std::size_t offset, std::uint64_t value) {
  for (std::size_t i = 0; i < 8; ++i) {
    buffer.at(offset + i) = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu);
  }
}

inline void AppendUint16(Bytes& buffer, std::uint16_t value) {
  buffer.push_back(static_cast<std::uint8_t>(value & 0xFFu));
  buffer.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void AppendUint32(Bytes& buffer, std::uint32_t value) {
  // 0x12345678 is appended as 78 56 34 12.
  for (std::size_t i = 0; i < 4; ++i) {
    buffer.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
  }
}

inline void AppendUint64(Bytes& buffer, std::uint64_t value) {
  for (std::size_t i = 0; i < 8; ++i) {
    buffer.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
  }
}

// Copies the representation, not the numeric value: the double 1.0 gives 0x3FF0000000000000. Bytes
// that a smaller T does not cover stay zero.
template <typename T>
std::uint64_t BitsOf(T value) {
  static_assert(sizeof(T) <= sizeof(std::uint64_t));
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof(T));
  return bits;
}

// A pointer to a row: the row number in the low byte, the page above it.
inline std::uint32_t RowPointer(std::uint32_t page, std::size_t row) {
  // The row must be at most 255 and the page below 2^24, or bits overlap or are lost. Page 5, row
  // 3 gives 0x503.
  return (page << 8) | static_cast<std::uint32_t>(row);
}

}  // namespace fenwara::jetwrite
