#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/transit.h"
#include "record/record_in_place.h"
#include "record/rt_dtora_layout.h"

namespace fenwara::output {

inline constexpr std::string_view kRtDtoraFile = record::kRtDtora.File();

// Where a transit lies in its train's list: the first has no arrival time and the last no
// departure time in the records.
struct TransitPlace {
  std::size_t index = 0;
  bool first = false;
  bool last = false;
};

// A minute of the day as the number hhmm (minute 485 is 805).
std::int64_t HoursMinutes(int minuteOfDay);

// '0' when the name holds an ASCII lower-case letter, '1' when it is written in capitals only
// (accented letters count for neither).
char NameCaseFlag(std::string_view stationName);

// The fields of a transit's detail record, which RT_DTORA_TULMA.TXT's record begins with too.
void PutRtDtoraFields(record::CRecordInPlace& record, std::size_t seq, TransitPlace place,
                      const Transit& transit);

// The detail record of one transit, without its line end: appended to the text, or on its own.
void AppendRtDtoraRecord(std::string& text, std::size_t seq, TransitPlace place,
                         const Transit& transit);
std::string FormatRtDtoraRecord(std::size_t seq, TransitPlace place, const Transit& transit);

}  // namespace fenwara::output
