/*
 * Works out the days a train runs and keeps them as a bitmap in 64-bit words, where bit 0 is the
 * first running day. DeriveRunningDays fills it through Append in ascending order. Iterators jump
 * from set bit to set bit with NextSetFrom and move their date along by the same distance.
 * Counting and walking rely on the first and the last bit of the span being set.
 */
#include "model/running_days.h"

#include <algorithm>
#include <bit>

namespace fenwara {

namespace {

// Moves a valid date forward by a number of days, a month at a time.
void StepForward(RunningDay& date, std::size_t days) {
  while (days > 0) {
    // From 30 January, 5 days: 1 day is left in the month, 2 are used up to reach 1 February, and
    // the remaining 3 lead to 4 February.
    const auto restOfMonth =
        static_cast<std::size_t>(DaysInMonth(date.year, date.month) - date.day);
    if (days <= restOfMonth) {
      date.day += static_cast<int>(days);
      return;
    }
    days -= restOfMonth + 1;
    date.day = 1;
    if (++date.month > 12) {
      date.month = 1;
      ++date.year;
    }
  }
}

}  // namespace

CRunningDays::Iterator::Iterator(const CRunningDays* days, std::size_t offset)
    : m_days(days), m_offset(offset) {
  // The end iterator has no day, so its date keeps the default zeros.
  if (offset < days->m_spanDays) {
    const CCalendarDate date =
        CCalendarDate::FromSerial(days->m_firstSerial + static_cast<std::int32_t>(offset));
    m_date = RunningDay{date.Day(), date.Month(), date.Year()};
  }
}

CRunningDays::Iterator& CRunningDays::Iterator::operator++() {
  const std::size_t next = m_days->NextSetFrom(m_offset + 1);
  // On reaching the end the date stays at the last running day; only the offset moves.
  if (next < m_days->m_spanDays) {
    StepForward(m_date, next - m_offset);
  }
  m_offset = next;
  return *this;
}

RunningDay CRunningDays::Back() const {
  return *Iterator(this, m_spanDays - 1);
}

std::size_t CRunningDays::CountWithin(const CCalendarDate& from, const CCalendarDate& to) const {
  if (m_count == 0 || !from.IsValid() || !to.IsValid()) {
    return 0;
  }
  // Both limits become offsets from the first running day, cut to the span. A range wholly before
  // or after it ends up with first > last.
  const std::int64_t first = std::max<std::int64_t>(from.Serial() - std::int64_t{m_firstSerial}, 0);
  const std::int64_t last = std::min<std::int64_t>(to.Serial() - std::int64_t{m_firstSerial},
                                                   static_cast<std::int64_t>(m_spanDays) - 1);
  if (first > last) {
    return 0;
  }
  // Offsets [begin, end) of the bits, whole words in the middle and masked words at the ends.
  const auto begin = static_cast<std::size_t>(first);
  const auto end = static_cast<std::size_t>(last) + 1;
  std::size_t count = 0;
  for (std::size_t word = begin / 64; word * 64 < end; ++word) {
    std::uint64_t bits = m_bits[word];
    if (word == begin / 64) {
      // Clears the days before begin: for begin 70, the low 6 bits of word 1.
      bits &= ~std::uint64_t{0} << (begin % 64);
    }
    // Keeps the days below end: for end 130, the low 2 bits of word 2. When end is a multiple of
    // 64 the test fails, which avoids an undefined shift by 64.
    if ((word + 1) * 64 > end) {
      bits &= ~std::uint64_t{0} >> (64 - end % 64);
    }
    count += static_cast<std::size_t>(std::popcount(bits));
  }
  return count;
}

CRunningDays::Iterator CRunningDays::begin() const {
  return Iterator(this, m_count == 0 ? m_spanDays : 0);
}

std::size_t CRunningDays::NextSetFrom(std::size_t offset) const {
  while (offset < m_spanDays) {
    const std::size_t word = offset / 64;
    // The shift drops the days before offset, so the trailing zeros are the distance to go: from
    // 70 with day 75 set, 5.
    const std::uint64_t bits = m_bits[word] >> (offset % 64);
    if (bits != 0) {
      return std::min(m_spanDays, offset + static_cast<std::size_t>(std::countr_zero(bits)));
    }
    offset = (word + 1) * 64;
  }
  return m_spanDays;
}

// The date must be valid and later than the last one appended. An earlier one would shorten the
// span, and a repeated one would be counted twice.
void CRunningDays::Append(const CCalendarDate& date) {
  if (m_count == 0) {
    m_firstSerial = date.Serial();
  }
  const auto offset = static_cast<std::size_t>(date.Serial() - m_firstSerial);
  if (m_bits.size() * 64 <= offset) {
    m_bits.resize(offset / 64 + 1, 0);
  }
  m_bits[offset / 64] |= std::uint64_t{1} << (offset % 64);
  m_spanDays = offset + 1;
  ++m_count;
}

CRunningDays DeriveRunningDays(const CCalendarDate& start, const CCalendarDate& end,
                               std::string_view vector, const CCalendarDate& from,
                               const CCalendarDate& to) {
  CRunningDays days;
  if (!start.IsValid() || !end.IsValid() || !from.IsValid() || !to.IsValid() || vector.empty()) {
    return days;
  }
  // Walking every day of the period and testing each against the vector and the validity
  // gives the same days as walking only the positions where all three overlap.
  const std::int64_t first = std::max<std::int64_t>(start.Serial(), from.Serial());
  // The vector's length limits the walk too, which keeps position inside it. With the start at
  // serial 100, vector "0110" and validity from 102, the walk covers at most 102 and 103 and
  // appends only 102.
  const std::int64_t last = std::min<std::int64_t>(
      {std::int64_t{end.Serial()}, std::int64_t{to.Serial()},
       std::int64_t{start.Serial()} + static_cast<std::int64_t>(vector.size()) - 1});
  for (std::int64_t serial = first; serial <= last; ++serial) {
    const auto position = static_cast<std::size_t>(serial - start.Serial());
    if (vector[position] == '1') {
      days.Append(CCalendarDate::FromSerial(static_cast<std::int32_t>(serial)));
    }
  }
  days.ShrinkToFit();
  return days;
}

}  // namespace fenwara
