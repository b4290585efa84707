#include "model/train.h"

#include <cstdint>

namespace fenwara {

int MinutesBetween(int fromSecs, int toSecs) {
  const std::int64_t difference = std::int64_t{toSecs} - std::int64_t{fromSecs};
  return static_cast<int>(difference / 60);  // |difference| / 60 < 2^27
}

int MinuteOfDay(int secs) {
  return (secs % 86400) / 60;
}

void CTrain::SetContract(int metres, int departureSecs, int arrivalSecs, std::string_view fromName,
                         std::string_view toName, std::string_view fromCode,
                         std::string_view toCode) {
  m_contractMetres = metres;
  m_contractMinutes = MinutesBetween(departureSecs, arrivalSecs);
  m_contractFromName = fromName;
  m_contractToName = toName;
  m_contractFromCode = fromCode;
  m_contractToCode = toCode;
  m_hasContract = 1;
  m_contractDeparture = MinuteOfDay(departureSecs);
  m_contractArrival = MinuteOfDay(arrivalSecs);
}

void CTrain::AddTransit(int progr, std::string_view stationCode, std::string_view stationName,
                        int arrivalSecs, int departureSecs, int metres, char stopType) {
  CTransit& transit = m_transits.emplace_back();
  transit.m_progr = progr;
  transit.m_stationCode = stationCode;
  transit.m_stationName = stationName;
  transit.m_arrival = MinuteOfDay(arrivalSecs);
  transit.m_departure = MinuteOfDay(departureSecs);
  transit.m_metres = metres;
  transit.m_stopTypeT = stopType == 'T' ? 1 : 0;
}

int CTrain::Matches(int number, std::string_view originCode, std::string_view destinationCode,
                    std::string_view validFrom, std::string_view validTo) const {
  if (m_number != number) {
    return 0;
  }
  return originCode == m_originCode && destinationCode == m_destinationCode &&
                 validFrom == m_validFrom && validTo == m_validTo
             ? 1
             : 0;
}

std::string CTrain::CategoryCode() const {
  return m_category.substr(0, 10);
}

namespace {

// std::string_view compares as unsigned bytes (char_traits<char>::compare uses memcmp).
int CompareText(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

CTrainKey KeyOf(const CTrain& train) {
  return {train.m_number, train.m_originCode, train.m_destinationCode, train.m_validFrom,
          train.m_validTo};
}

int CompareTrainKey(const CTrainKey& a, const CTrainKey& b) {
  if (a.number != b.number) {
    return a.number < b.number ? -1 : 1;
  }
  if (const int c = CompareText(a.originCode, b.originCode); c != 0) {
    return c;
  }
  if (const int c = CompareText(a.destinationCode, b.destinationCode); c != 0) {
    return c;
  }
  if (const int c = CompareText(a.validFrom, b.validFrom); c != 0) {
    return c;
  }
  return CompareText(a.validTo, b.validTo);
}

int CompareTrainKey(const CTrain& a, const CTrain& b) {
  return CompareTrainKey(KeyOf(a), KeyOf(b));
}

}  // namespace fenwara
