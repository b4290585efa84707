#pragma once

#include <initializer_list>
#include <string>

#include "model/timetable.h"

namespace fenwara::testing {

// One train of each category, in this order: a timetable's categories come from its trains.
inline void AddCategoryTrains(CTimetable& timetable,
                              std::initializer_list<std::string> categories) {
  for (const std::string& category : categories) {
    timetable.AddTrain({.category = category});
  }
}

}  // namespace fenwara::testing
