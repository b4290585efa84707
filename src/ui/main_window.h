#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "ports/run_operator.h"
#include "ui/message_look.h"
#include "ui/run_dialogs.h"

class QPainter;
class QProgressBar;

namespace fenwara::ui {

class CProgressBarStyle;

enum class FileDialogKind { Open, Save };

inline constexpr int kProgressBarControlId = 6001;
// While a step sets new positions, the window system's events wait at most this long.
inline constexpr int kServeEveryMilliseconds = 10;

// The program's only top-level window: a fixed picture, the status strip and the progress bar
// of the long steps, and the owner of every dialog and message box of the run, which it asks
// its operator through.
class CMainWindow : public QWidget, public IOperator {
 public:
  // Answers a file dialog instead of showing it; for runs driven by a test.
  using FileDialogHook =
      std::function<std::optional<std::string>(FileDialogKind, const FileDialogRequest&)>;

  explicit CMainWindow(std::string_view cp1252WindowName);
  ~CMainWindow() override;

  void SetFileDialogHook(FileDialogHook hook) { m_fileDialogHook = std::move(hook); }

  // Shows the window and returns once it has been exposed, so that later repaints reach the
  // screen at once although no event loop runs during the conversion.
  void ShowAndWaitForExpose();

  // What the run asks of its operator, answered with this window and its dialogs.
  std::optional<std::string> ChooseSource() override;
  void Redraw() override { RepaintNow(); }
  void StartProgress() override { CreateProgressBar(); }
  void ShowStage(std::string_view title) override { ShowStatusText(title); }
  void ShowPosition(int percent) override { SetProgress(percent); }
  void EndProgress() override { DestroyProgressBar(); }
  void Tell(const Notice& notice) override;
  std::optional<RunParameters> ChooseParameters(CTimetable& timetable) override;
  std::optional<std::string> ChooseOutputFolder() override;
  void Finish() override { CloseMainWindow(); }

  // Repaints the window at once and draws the status strip with the stage title.
  void ShowStatusText(std::string_view text);
  void CreateProgressBar();
  // Touches the screen only when the position changes.
  void SetProgress(int percent);
  void DestroyProgressBar();
  // A modal box with an OK button. An empty caption means the application title.
  void ShowMessageBox(std::string_view text, MessageIcon icon, std::string_view caption = {});
  std::optional<std::string> AskOpenFile(const FileDialogRequest& request);
  std::optional<std::string> AskSaveFile(const FileDialogRequest& request);
  // Invalidates, erases and paints the whole window before returning.
  void RepaintNow();
  // The window is destroyed before the call returns.
  void CloseMainWindow();

  // The bar of the running step, if any.
  QProgressBar* ProgressBar() const { return m_progressBar.get(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

  // Double-buffered: the whole client area goes to the screen in one transfer.
  virtual void PaintBackground(QPainter& window);

 private:
  QRect OuterRectangle() const;
  void FitOuterRectangleToScreenCorner();
  // Serves the window system's events other than input (window_system.h).
  void Serve();
  QRect StatusStrip() const;
  void DrawStatusStrip(QPainter& window);

  FileDialogHook m_fileDialogHook;
  std::unique_ptr<CProgressBarStyle> m_barStyle;
  // The picture with its margin, at the client size it was composed for.
  QImage m_background;
  std::unique_ptr<QProgressBar> m_progressBar;
  int m_shownProgress = 0;
  // The strip is drawn only by the paint that ShowStatusText forces; any later paint of that
  // area covers it with the picture again.
  std::optional<QString> m_statusToDraw;
  bool m_runEnded = false;
  std::thread m_fontWarmUp;
  QElapsedTimer m_sinceServed;
};

}  // namespace fenwara::ui
