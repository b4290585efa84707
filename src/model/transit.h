#pragma once

#include <string>

namespace fenwara {

// A stop or pass of a train at a station.
struct Transit {
  int progr = 0;
  std::string stationCode{};
  std::string stationName{};
  int arrival = 0;    // minute of the day
  int departure = 0;  // minute of the day
  int metres = 0;
  bool stopTypeT = false;  // the stop type starts with a capital T
};

}  // namespace fenwara
