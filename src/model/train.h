#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/running_days.h"
#include "model/transit.h"

namespace fenwara {

// Seconds as stored in the source database to minutes. C semantics: truncation toward zero,
// and differences taken wide enough that no pair of 32-bit counts overflows.
int MinutesBetween(int fromSecs, int toSecs);
int MinuteOfDay(int secs);

// One train as read from the train-header query, with what later steps attach to it.
class CTrain {
 public:
  int m_number = 0;
  std::string m_category;
  std::string m_originCode;
  std::string m_destinationCode;
  std::string m_validFrom;  // yyyy/mm/dd
  std::string m_validTo;    // yyyy/mm/dd
  int m_metres = 0;
  int m_minutes = 0;
  int m_contractMetres = 0;
  int m_contractMinutes = 0;
  int m_hasContract = 0;
  std::string m_originName;
  std::string m_destinationName;
  std::string m_contractFromName;
  std::string m_contractToName;
  std::string m_contractFromCode;
  std::string m_contractToCode;
  // Minutes of the day; read only when m_hasContract is 1.
  int m_contractDeparture = 0;
  int m_contractArrival = 0;
  CRunningDays m_runningDays;
  std::vector<CTransit> m_transits;

  // The last call wins: every contract field is overwritten.
  void SetContract(int metres, int departureSecs, int arrivalSecs, std::string_view fromName,
                   std::string_view toName, std::string_view fromCode, std::string_view toCode);

  // stopType is the first character of the stop-type text (NUL for an empty text).
  void AddTransit(int progr, std::string_view stationCode, std::string_view stationName,
                  int arrivalSecs, int departureSecs, int metres, char stopType);

  int Matches(int number, std::string_view originCode, std::string_view destinationCode,
              std::string_view validFrom, std::string_view validTo) const;

  // The first ten characters of the category (all of it when shorter).
  std::string CategoryCode() const;
};

// The fields that identify a train, viewed without copying them.
struct CTrainKey {
  int number = 0;
  std::string_view originCode;
  std::string_view destinationCode;
  std::string_view validFrom;
  std::string_view validTo;
};

CTrainKey KeyOf(const CTrain& train);

// Three-way comparison of train keys: number numerically, then origin, destination, validity
// from and to as byte-wise, case-sensitive texts.
int CompareTrainKey(const CTrainKey& a, const CTrainKey& b);
int CompareTrainKey(const CTrain& a, const CTrain& b);

}  // namespace fenwara
