#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "clock/local_date.h"
#include "model/timetable.h"
#include "ports/failure.h"
#include "ports/progress.h"
#include "ports/run_services.h"

namespace fenwara::textfile {
class CStagedFiles;
}

namespace fenwara {

// The generation step: writes the seven files of the Quorvex communication and the summary
// sheet into a folder, in a fixed order, stopping at the first failure. The eight files replace
// those in the folder all together, once all are complete, or not at all: a failure leaves the
// folder as it was.
// Every writer returns nothing when its file was written completely, and why not otherwise.
class CCommunicationGenerator : public ICommunicationGeneration {
 public:
  using DateSource = std::function<LocalDate()>;

  // today gives the generation date of RT_PROTO.TXT.
  explicit CCommunicationGenerator(IProgress& progress, DateSource today = CurrentLocalDate);

  MaybeFailure Generate(const std::string& folder, const CTimetable& timetable,
                        OtherTrains otherTrains) override;

  MaybeFailure WriteRtProto(const std::string& folder, const CTimetable& timetable);
  MaybeFailure WriteRtCaden(const std::string& folder);
  MaybeFailure WriteRtCalen(const std::string& folder, const CTimetable& timetable);
  MaybeFailure WriteRtHdora(const std::string& folder, const CTimetable& timetable,
                            OtherTrains otherTrains);
  MaybeFailure WriteRtDtora(const std::string& folder, const CTimetable& timetable,
                            OtherTrains otherTrains);
  MaybeFailure WriteRtDtoraTulma(const std::string& folder, const CTimetable& timetable,
                                 OtherTrains otherTrains);
  MaybeFailure WriteRtPeriod(const std::string& folder, const CTimetable& timetable,
                             OtherTrains otherTrains);
  MaybeFailure WriteFoglioRiepilogo(const std::string& folder, const CTimetable& timetable,
                                    OtherTrains otherTrains);

 private:
  MaybeFailure RunWriters(const std::string& folder, const CTimetable& timetable,
                          OtherTrains otherTrains);

  IProgress& m_progress;
  DateSource m_today;
  // While the writers of one communication run: where their files wait to be put in place.
  textfile::CStagedFiles* m_staging = nullptr;
};

}  // namespace fenwara
