#include "clock/local_date.h"

#include <charconv>
#include <cstdlib>
#include <ctime>

namespace fenwara {
namespace {

// 9999-12-31T23:59:59Z: the last moment whose year still has four digits.
constexpr long long kLastSecond = 253402300799LL;

}  // namespace

std::optional<LocalDate> DateFromSourceDateEpoch(std::string_view value) {
  if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  long long seconds = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (error != std::errc() || end != value.data() + value.size() || seconds > kLastSecond) {
    return std::nullopt;
  }
  const std::time_t moment = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (gmtime_r(&moment, &utc) == nullptr) {
    return std::nullopt;
  }
  return LocalDate{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

LocalDate CurrentLocalDate() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    if (const auto date = DateFromSourceDateEpoch(epoch)) {
      return *date;
    }
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    // Only a clock beyond the range of the calendar fails here; fall back to UTC.
    gmtime_r(&now, &local);
  }
  return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace fenwara
