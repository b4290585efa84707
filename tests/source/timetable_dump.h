/*
 * Flattens a timetable into text, so that two readings can be compared with one string comparison
 * and a difference shows in the failing test's output. The period comes first, then the
 * categories, then the trains, each train followed by its transits. Records keep the order the
 * timetable returns them in, so a changed order counts as a difference.
 */
#pragma once

#include <sstream>
#include <string>

#include "model/timetable.h"

namespace fenwara::testing {

// Everything the reading put into the timetable, one line per record.
inline std::string Dump(const CTimetable& timetable) {
  std::ostringstream out;
  if (const auto& period = timetable.Period()) {
    out << FormatCompactDate(period->first) << ' ' << FormatCompactDate(period->last);
  }
  // Written even without a period, so the categories start on the second line either way.
  out << '\n';
  for (const std::string& category : timetable.Categories()) {
    out << "category " << category << '\n';
  }
  for (const CTrain& train : timetable.Trains()) {
    out << "train " << train.Number() << ' ' << train.Category() << ' '
        << FormatCompactDate(train.ValidFrom()) << ' ' << FormatCompactDate(train.ValidTo()) << ' '
        << train.OriginCode() << ' ' << train.DestinationCode() << ' ' << train.OriginName() << ' '
        << train.DestinationName() << ' ' << train.Metres() << ' ' << train.Minutes() << ' '
        << train.RunningDays().size();
    // The word "contract" marks where the optional fields begin.
    if (const auto& contract = train.Contract()) {
      out << " contract " << contract->metres << ' ' << contract->minutes << ' '
          << contract->fromCode << ' ' << contract->toCode << ' ' << contract->fromName << ' '
          << contract->toName << ' ' << contract->departure << ' ' << contract->arrival;
    }
    out << '\n';
    for (const Transit& transit : train.Transits()) {
      out << "  " << transit.progr << ' ' << transit.stationCode << ' ' << transit.stationName
          << ' ' << transit.arrival << ' ' << transit.departure << ' ' << transit.metres << ' '
          << transit.stopTypeT << '\n';
    }
  }
  return out.str();
}

}  // namespace fenwara::testing
