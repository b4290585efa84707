#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fenwara {

class CTimetable;

// Every text crossing these interfaces is code page 1252 bytes, as the program's own texts
// and the source database's are; file-system paths are native paths.

enum class MessageIcon { Error, Warning, Information };

// The caption of the writers' message boxes; every other box carries the application title.
inline constexpr std::string_view kWritersCaption = "Esportazione comunicazione Quorvex";

using ProgressBarId = int;

// The operations of the main window that the reading steps and the writers use: the status
// strip, the progress bar and message boxes owned by the window.
class IExportFrame {
 public:
  virtual ~IExportFrame() = default;

  // Repaints the window at once and draws the status strip with the stage title.
  virtual void ShowStatusText(std::string_view text) = 0;
  virtual ProgressBarId CreateProgressBar() = 0;
  // Called once per item; implementations touch the screen only when the position changes.
  virtual void SetProgress(ProgressBarId bar, int percent) = 0;
  virtual void DestroyProgressBar(ProgressBarId bar) = 0;
  // Modal box with an OK button. An empty caption means the application title.
  virtual void ShowMessageBox(std::string_view text, MessageIcon icon,
                              std::string_view caption = {}) = 0;
};

// The common file dialogs, with the fields the run asks for.
struct FileDialogRequest {
  std::string title;
  // Windows filter syntax: "Label|pattern|Label|pattern||".
  std::string filter;
  std::string defaultExtension;
  std::string initialFileName;
  std::uint32_t flags = 0;  // OFN_* values, kept for fidelity and for tests
  bool promptOnOverwrite = false;
  bool promptOnCreate = false;
};

inline constexpr std::uint32_t kOfnHideReadOnly = 0x00000004;
inline constexpr std::uint32_t kOfnOverwritePrompt = 0x00000002;
inline constexpr std::uint32_t kOfnPathMustExist = 0x00000800;
inline constexpr std::uint32_t kOfnFileMustExist = 0x00001000;
inline constexpr std::uint32_t kOfnCreatePrompt = 0x00002000;
inline constexpr std::uint32_t kOfnLongNames = 0x00200000;

struct ParamsDialogResult {
  bool confirmed = false;
  int numberChangeMode = 0;
  int nonPassengerMode = 1;
};

// Everything the run flow asks of the person at the screen, and of the window itself.
// The desktop program implements it with widgets, the batch converter without a screen,
// the tests with a scripted operator.
class IOperator : public IExportFrame {
 public:
  // The chosen path, or nothing when the dialog was cancelled.
  virtual std::optional<std::string> AskOpenFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> AskSaveFile(const FileDialogRequest& request) = 0;
  // Invalidate, erase and paint the whole window before returning.
  virtual void RepaintNow() = 0;
  // The close request is handled (the window destroyed) before the call returns.
  virtual void CloseMainWindow() = 0;
  // Shows the parameters dialog over the window. On confirmation the timetable's passenger
  // categories hold the operator's choice.
  virtual ParamsDialogResult RunParamsDialog(CTimetable& timetable) = 0;
  // Whether the run goes on to the parameters and the files after a read that was not complete
  // (a step failed, or the period read is no period). The desktop program always goes on.
  virtual bool GoOnAfterIncompleteRead() { return true; }
  // Asked once the train headers are read whole, the period before them being one the files can
  // be built on: the categories are known then, the contracts and the transits (most of the
  // read) are still to come. Whether the run goes on; when not, it ends there, with nothing more
  // read and nothing written. The desktop program always goes on.
  virtual bool GoOnWithCategories(const CTimetable& /*timetable*/) { return true; }
};

}  // namespace fenwara
