#pragma once

#include <string>

namespace fenwara {

// A stop or pass of a train at a station.
struct CTransit {
  int m_progr = 0;
  std::string m_stationCode;
  std::string m_stationName;
  int m_arrival = 0;    // minute of the day
  int m_departure = 0;  // minute of the day
  int m_metres = 0;
  int m_stopTypeT = 0;  // 1 when the stop type starts with a capital T
};

}  // namespace fenwara
