/*
 * Turns the second counts of header, contract and transit rows into minutes while storing them in
 * a train, and orders trains by an identifying key. The constructor sets the key fields, and
 * SetContract and AddTransit fill in the rest later without touching them. Matches and the CTrain
 * overload of CompareTrainKey both build keys with KeyOf and use the one field-by-field
 * comparison, so matching and sorting agree on what makes two trains equal.
 */
#include "model/train.h"

#include <cstdint>
#include <utility>

namespace fenwara {

int MinutesBetween(int fromSecs, int toSecs) {
  // An end below the start gives a negative result: 3600 to 7290 is 3690 / 60 = 61, and the
  // reverse is -61.
  const std::int64_t difference = std::int64_t{toSecs} - std::int64_t{fromSecs};
  return static_cast<int>(difference / 60);  // |difference| / 60 < 2^27
}

int MinuteOfDay(int secs) {
  // Whole days drop out first, so 90000 leaves 3600 and gives minute 60. The remainder keeps the
  // sign of a negative count.
  return (secs % 86400) / 60;
}

CTrain::CTrain(TrainHeader header, CRunningDays runningDays)
    : m_number(header.number),
      m_category(std::move(header.category)),
      m_originCode(std::move(header.originCode)),
      m_destinationCode(std::move(header.destinationCode)),
      m_validFrom(header.validFrom),
      m_validTo(header.validTo),
      m_metres(header.metres),
      m_minutes(MinutesBetween(header.departureSecs, header.arrivalSecs)),
      m_originName(std::move(header.originName)),
      m_destinationName(std::move(header.destinationName)),
      m_runningDays(std::move(runningDays)) {}

void CTrain::SetContract(int metres, int departureSecs, int arrivalSecs, std::string_view fromName,
                         std::string_view toName, std::string_view fromCode,
                         std::string_view toCode) {
  // The minutes come from the raw seconds, not from the two minutes of the day, so a journey past
  // midnight keeps its length: 84600 to 88200 is 60 minutes, although departure is 1410 and
  // arrival is 30. The texts are copied, so the caller's buffers need not outlast the call.
  m_contract = TrainContract{.metres = metres,
                             .minutes = MinutesBetween(departureSecs, arrivalSecs),
                             .fromName = std::string(fromName),
                             .toName = std::string(toName),
                             .fromCode = std::string(fromCode),
                             .toCode = std::string(toCode),
                             .departure = MinuteOfDay(departureSecs),
                             .arrival = MinuteOfDay(arrivalSecs)};
}

void CTrain::AddTransit(int progr, std::string_view stationCode, std::string_view stationName,
                        int arrivalSecs, int departureSecs, int metres, char stopType) {
  // Transits stay in the order of the calls and are not sorted by progr. The summary sheet takes
  // the first and last entries as the ends of the route, so callers must add them in route order.
  Transit& transit = m_transits.emplace_back();
  transit.progr = progr;
  transit.stationCode = stationCode;
  transit.stationName = stationName;
  transit.arrival = MinuteOfDay(arrivalSecs);
  transit.departure = MinuteOfDay(departureSecs);
  transit.metres = metres;
  transit.stopTypeT = stopType == 'T';
}

bool CTrain::Matches(const TrainKey& key) const {
  return CompareTrainKey(KeyOf(*this), key) == 0;
}

std::string CTrain::CategoryCode() const {
  return m_category.substr(0, 10);
}

namespace {

// std::string_view compares as unsigned bytes (char_traits<char>::compare uses memcmp).
int CompareText(std::string_view a, std::string_view b) {
  // Only the sign of compare is specified, so it is reduced to -1, 0 or 1. A text that is a prefix
  // of another comes first.
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareDate(const CCalendarDate& a, const CCalendarDate& b) {
  const std::int32_t x = a.IsValid() ? a.Serial() : -1;  // valid serials are 0 or more
  const std::int32_t y = b.IsValid() ? b.Serial() : -1;
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

TrainKey KeyOf(const CTrain& train) {
  // The key's texts point into the train's own strings, so the key must not be used after the
  // train is gone.
  return {train.Number(), train.OriginCode(), train.DestinationCode(), train.ValidFrom(),
          train.ValidTo()};
}

int CompareTrainKey(const TrainKey& a, const TrainKey& b) {
  if (a.number != b.number) {
    return a.number < b.number ? -1 : 1;
  }
  if (const int c = CompareText(a.originCode, b.originCode); c != 0) {
    return c;
  }
  if (const int c = CompareText(a.destinationCode, b.destinationCode); c != 0) {
    return c;
  }
  if (const int c = CompareDate(a.validFrom, b.validFrom); c != 0) {
    return c;
  }
  return CompareDate(a.validTo, b.validTo);
}

int CompareTrainKey(const CTrain& a, const CTrain& b) {
  return CompareTrainKey(KeyOf(a), KeyOf(b));
}

}  // namespace fenwara
