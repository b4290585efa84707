#pragma once

#include "jet/jet_value.h"
#include "model/calendar_date.h"

namespace fenwara {

// A day the Jet reader gives as a date of the timetable. A day it could not read (one outside
// the years 100 to 9999) is an invalid date: the period's files write it as "-001-1-1", and as
// a train's validity it is the same as every other unreadable one.
inline CCalendarDate CalendarDateOf(const jet::JetCalendarDay& day) {
  return day.valid ? CCalendarDate(day.year, day.month, day.day) : CCalendarDate::Invalid();
}

}  // namespace fenwara
