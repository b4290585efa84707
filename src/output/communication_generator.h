#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "clock/local_date.h"
#include "frame/export_frame.h"
#include "frame/steps.h"
#include "model/timetable.h"

namespace fenwara::textfile {
class CStagedFiles;
}

namespace fenwara {

// The generation step: asks for the output folder and writes the seven files of the Quorvex
// communication and the summary sheet there, in a fixed order, stopping at the first failure.
// The eight files replace those in the folder all together, once all are complete, or not at
// all: a failure leaves the folder as it was.
// Every writer returns 1 when its file was written completely, 0 after telling the operator
// why it was not.
class CCommunicationGenerator : public ICommunicationGeneration {
 public:
  using DateSource = std::function<LocalDate()>;

  // today gives the generation date of RT_PROTO.TXT.
  explicit CCommunicationGenerator(IOperator& frame, DateSource today = CurrentLocalDate);

  int GenerateCommunication(const CTimetable& timetable, int numberChangeMode,
                            int nonPassengerMode) override;

  int WriteRtProto(const std::string& folder, const CTimetable& timetable);
  int WriteRtCaden(const std::string& folder);
  int WriteRtCalen(const std::string& folder, ProgressBarId bar, const CTimetable& timetable);
  // numberChangeMode is accepted by the train writers and changes nothing they write.
  int WriteRtHdora(const std::string& folder, ProgressBarId bar, const CTimetable& timetable,
                   int numberChangeMode, int nonPassengerMode);
  int WriteRtDtora(const std::string& folder, ProgressBarId bar, const CTimetable& timetable,
                   int numberChangeMode, int nonPassengerMode);
  int WriteRtDtoraTulma(const std::string& folder, ProgressBarId bar, const CTimetable& timetable,
                        int numberChangeMode, int nonPassengerMode);
  int WriteRtPeriod(const std::string& folder, ProgressBarId bar, const CTimetable& timetable,
                    int numberChangeMode, int nonPassengerMode);
  int WriteFoglioRiepilogo(const std::string& folder, ProgressBarId bar,
                           const CTimetable& timetable, int numberChangeMode, int nonPassengerMode);

 private:
  int RunWriters(const std::string& folder, ProgressBarId bar, const CTimetable& timetable,
                 int numberChangeMode, int nonPassengerMode);

  IOperator& m_frame;
  DateSource m_today;
  // While the writers of one communication run: where their files wait to be put in place.
  textfile::CStagedFiles* m_staging = nullptr;
};

// The save dialog in which the operator points at the output folder.
FileDialogRequest OutputFolderDialog();

// The folder of the path chosen in that dialog: everything before its last separator, or the
// whole path when it has none. The name typed there only points at the folder.
std::string FolderOfChosenPath(std::string_view path);

}  // namespace fenwara
