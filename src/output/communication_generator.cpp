#include "output/communication_generator.h"

#include <utility>

#include "output/output_texts.h"
#include "textfile/staged_files.h"

namespace fenwara {

CCommunicationGenerator::CCommunicationGenerator(IOperator& frame, DateSource today)
    : m_frame(frame), m_today(std::move(today)) {}

FileDialogRequest OutputFolderDialog() {
  FileDialogRequest request;
  request.title = output::texts::FolderDialogTitle();
  request.filter = output::texts::FolderDialogFilter();
  request.defaultExtension = "TXT";
  request.initialFileName = "RT_PROTO";
  request.flags =
      kOfnHideReadOnly | kOfnPathMustExist | kOfnLongNames | kOfnOverwritePrompt | kOfnCreatePrompt;
  request.promptOnOverwrite = true;
  request.promptOnCreate = true;
  return request;
}

std::string FolderOfChosenPath(std::string_view path) {
  const std::size_t separator = path.rfind('/');
  if (separator == std::string_view::npos) {
    return std::string(path);
  }
  return std::string(path.substr(0, separator));
}

int CCommunicationGenerator::GenerateCommunication(const CTimetable& timetable,
                                                   int numberChangeMode, int nonPassengerMode) {
  const std::optional<std::string> chosen = m_frame.AskSaveFile(OutputFolderDialog());
  if (!chosen) {
    return 0;
  }
  const std::string folder = FolderOfChosenPath(*chosen);
  m_frame.RepaintNow();

  if (numberChangeMode == 1) {
    m_frame.ShowMessageBox(output::texts::NumberChangeWarning(), MessageIcon::Warning);
  }

  const ProgressBarId bar = m_frame.CreateProgressBar();
  const int result = RunWriters(folder, bar, timetable, numberChangeMode, nonPassengerMode);
  m_frame.DestroyProgressBar(bar);
  return result;
}

int CCommunicationGenerator::RunWriters(const std::string& folder, ProgressBarId bar,
                                        const CTimetable& timetable, int numberChangeMode,
                                        int nonPassengerMode) {
  textfile::CStagedFiles staging(folder);
  struct StagingInUse {
    textfile::CStagedFiles*& in;
    ~StagingInUse() { in = nullptr; }
  } inUse{m_staging};
  m_staging = &staging;
  const bool ok =
      WriteRtProto(folder, timetable) == 1 && WriteRtCaden(folder) == 1 &&
      WriteRtCalen(folder, bar, timetable) == 1 &&
      WriteRtHdora(folder, bar, timetable, numberChangeMode, nonPassengerMode) == 1 &&
      WriteRtDtora(folder, bar, timetable, numberChangeMode, nonPassengerMode) == 1 &&
      WriteRtDtoraTulma(folder, bar, timetable, numberChangeMode, nonPassengerMode) == 1 &&
      WriteRtPeriod(folder, bar, timetable, numberChangeMode, nonPassengerMode) == 1 &&
      WriteFoglioRiepilogo(folder, bar, timetable, numberChangeMode, nonPassengerMode) == 1;
  if (!ok) {
    return 0;
  }
  if (const std::optional<std::string> failed = staging.Commit()) {
    m_frame.ShowMessageBox(output::texts::WriteFailed(*failed), MessageIcon::Warning,
                           kWritersCaption);
    return 0;
  }
  return 1;
}

}  // namespace fenwara
