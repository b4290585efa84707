#include "clock/local_date.h"

#include <ctime>

namespace fenwara {

LocalDate CurrentLocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    // Only a clock beyond the range of the calendar fails here; fall back to UTC.
    gmtime_r(&now, &local);
  }
  return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace fenwara
