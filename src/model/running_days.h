#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "model/calendar_date.h"

namespace fenwara {

// One day on which a train runs, as the files write it: day, month and year.
struct RunningDay {
  int day = 0;
  int month = 0;
  int year = 0;

  friend bool operator==(const RunningDay&, const RunningDay&) = default;
};

// The ascending sequence of a train's running days. A national timetable holds millions of
// them, so they are kept as one bit per day from the first running day on, and handed out as
// RunningDay values when walked.
class CRunningDays {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = RunningDay;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = RunningDay;

    Iterator() = default;
    RunningDay operator*() const { return m_date; }
    Iterator& operator++();
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) {
      return a.m_offset == b.m_offset;
    }

   private:
    friend class CRunningDays;
    Iterator(const CRunningDays* days, std::size_t offset);
    const CRunningDays* m_days = nullptr;
    std::size_t m_offset = 0;
    // The date at m_offset, carried along: stepping it forward is far cheaper than converting
    // a day number for each of millions of running days.
    RunningDay m_date;
  };

  // Appends a day; days must come in strictly ascending order.
  void Append(const CCalendarDate& date);
  void ShrinkToFit() { m_bits.shrink_to_fit(); }

  std::size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  Iterator begin() const;
  Iterator end() const { return Iterator(this, m_spanDays); }
  // The first and the last running day; only for a sequence that is not empty.
  RunningDay Front() const { return *begin(); }
  RunningDay Back() const;
  // How many running days lie in [from, to] (none when either date is invalid), counted a word
  // of days at a time.
  std::size_t CountWithin(const CCalendarDate& from, const CCalendarDate& to) const;

  // Bytes held on the heap for the bits.
  std::size_t HeapBytes() const { return m_bits.capacity() * sizeof(std::uint64_t); }

 private:
  bool Test(std::size_t offset) const { return (m_bits[offset / 64] >> (offset % 64)) & 1u; }
  std::size_t NextSetFrom(std::size_t offset) const;

  std::int32_t m_firstSerial = 0;
  std::size_t m_spanDays = 0;  // offsets 0 .. m_spanDays-1; the last one is set
  std::size_t m_count = 0;
  std::vector<std::uint64_t> m_bits;
};

// The days of the communication period [start, end] on which the vector has the digit 1 and
// which lie inside the validity [from, to]; the vector's first character is the period's first
// day. Invalid dates or reversed ranges give no day.
CRunningDays DeriveRunningDays(const CCalendarDate& start, const CCalendarDate& end,
                               std::string_view vector, const CCalendarDate& from,
                               const CCalendarDate& to);

}  // namespace fenwara
