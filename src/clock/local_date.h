#pragma once

namespace fenwara {

// A calendar day of the local time zone.
struct LocalDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

// Today's date in the local time zone, from the system clock.
LocalDate CurrentLocalDate();

}  // namespace fenwara
