#pragma once

#include <sstream>
#include <string>

#include "model/timetable.h"

namespace fenwara::testing {

// Everything the reading put into the timetable, one line per record.
inline std::string Dump(const CTimetable& timetable) {
  std::ostringstream out;
  out << timetable.m_periodStart << ' ' << timetable.m_periodEnd << '\n';
  for (const std::string& category : timetable.m_categories) {
    out << "category " << category << '\n';
  }
  for (const CTrain& train : timetable.m_trains) {
    out << "train " << train.m_number << ' ' << train.m_category << ' ' << train.m_validFrom << ' '
        << train.m_validTo << ' ' << train.m_originCode << ' ' << train.m_destinationCode << ' '
        << train.m_originName << ' ' << train.m_destinationName << ' ' << train.m_metres << ' '
        << train.m_minutes << ' ' << train.m_runningDays.size() << " contract "
        << train.m_hasContract << ' ' << train.m_contractMetres << ' ' << train.m_contractMinutes
        << ' ' << train.m_contractFromCode << ' ' << train.m_contractToCode << ' '
        << train.m_contractFromName << ' ' << train.m_contractToName << ' '
        << train.m_contractDeparture << ' ' << train.m_contractArrival << '\n';
    for (const CTransit& transit : train.m_transits) {
      out << "  " << transit.m_progr << ' ' << transit.m_stationCode << ' ' << transit.m_stationName
          << ' ' << transit.m_arrival << ' ' << transit.m_departure << ' ' << transit.m_metres
          << ' ' << transit.m_stopTypeT << '\n';
    }
  }
  return out.str();
}

}  // namespace fenwara::testing
