#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/communication_check.h"
#include "model/calendar_date.h"

// The figures of one written communication, as its report shows them: read back file by file
// through the record layouts, keeping counts per day and per category, never the records.
namespace fenwara::report {

struct CategoryFigures {
  std::string name;  // code page 1252, as the summary sheet writes it
  std::uint64_t trains = 0;
  std::uint64_t runningDays = 0;  // a train on a day, summed over the category's trains
  std::int64_t metres = 0;        // scheduled, over every running day
};

struct CommunicationTotals {
  std::uint64_t trains = 0;
  std::uint64_t contractedTrains = 0;
  std::uint64_t transits = 0;
  std::uint64_t runningDays = 0;  // a train on a day, summed over the trains
  // Scheduled and contracted, over every running day.
  std::int64_t metres = 0;
  std::int64_t minutes = 0;
  std::int64_t contractMetres = 0;
  std::int64_t contractMinutes = 0;
};

struct ReportData {
  CCalendarDate generated = CCalendarDate::Invalid();
  CCalendarDate first = CCalendarDate::Invalid();  // the communication period
  CCalendarDate last = CCalendarDate::Invalid();
  std::string operatorName;  // code page 1252, without its padding
  CommunicationTotals totals;
  // The trains running on each day of the period, from its first day.
  std::vector<std::uint32_t> trainsPerDay;
  // In Italian alphabetical order.
  std::vector<CategoryFigures> categories;
};

struct ReportReading {
  std::optional<ReportData> data;  // empty when the folder is not sound or could not be read
  check::FolderSoundness soundness;
};

// The figures of the communication in the folder, read only once the whole check has found it
// sound: a report drawn from faulty files would look right and be wrong.
ReportReading ReadSoundCommunication(const std::string& folder);

// The figures alone, without the check; nothing when a file cannot be read or a value is not
// what its layout says.
std::optional<ReportData> ReadFigures(const std::string& folder);

}  // namespace fenwara::report
