/*
 * Runs CExportApp on a real CDesktopShell with the reading and generation replaced by test
 * classes. One test gives the shell a factory that yields no window and follows the failure path;
 * the other lets a fake reading capture the window's pixels in the middle of a run. The run takes
 * place inside InitInstance, so hooks and modal answers are set up before that call and results
 * are read after it.
 */
#include "ui/desktop_shell.h"

#include <gtest/gtest.h>

#include <QProgressBar>
#include <QWindow>

#include "modal_driver.h"
#include "model/timetable.h"
#include "text/cp1252.h"

namespace fenwara::ui {
namespace {

using testing::AnswerMessageBox;
using testing::CModalDriver;
using testing::ScreenPixels;
using testing::SeenMessageBox;
using testing::WaitUntilPaintsSettle;

TEST(DesktopShellTest, WindowThatCannotBeCreatedIsReportedAndTheProgramEndsWithZero) {
  // The empty pointer is how the factory says that no window could be made. The services callback
  // must then stay uncalled, and the outcome stays empty because no run began.
  CDesktopShell shell([](std::string_view) { return std::unique_ptr<CMainWindow>(); });
  bool servicesMade = false;
  CExportApp app(shell, [&](IOperator&) {
    servicesMade = true;
    return RunServices{};
  });
  SeenMessageBox seen;
  CModalDriver driver;
  driver.Then(AnswerMessageBox(&seen));
  EXPECT_TRUE(app.InitInstance());
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_EQ(seen.text, QStringLiteral("Errore creazione finestra principale"));
  EXPECT_EQ(seen.icon, QMessageBox::Warning);
  EXPECT_EQ(seen.caption, QStringLiteral("fenwara_ui_tests"));
  // With no main window there is nothing to own the box.
  EXPECT_EQ(seen.owner, nullptr);
  EXPECT_FALSE(servicesMade);
  EXPECT_FALSE(app.Outcome().has_value());
}

// A reading that records what the screen shows while it runs (no event loop runs then), and
// then ends the run quietly, as an operator stopping at the categories does.
class ScreenRecordingReading : public ISourceReading {
 public:
  explicit ScreenRecordingReading(CDesktopShell& shell) : m_shell(shell) {}
  MaybeFailure Open(const std::string&) override { return std::nullopt; }
  StepsResult ReadSteps(CTimetable&, const CategoriesCheck&) override {
    // Fetched during the read, when the window has been made and shown, and not in the
    // constructor.
    CMainWindow& frame = *m_shell.MainWindow();
    title = frame.windowTitle();
    exposed = frame.windowHandle()->isExposed();
    frame.ShowStage("Estrazione intestazione treni");
    frame.ShowPosition(40);
    // Taken straight after the two status calls, so the picture holds only what they painted by
    // themselves.
    screen = ScreenPixels(frame);
    StepsResult steps;
    // Ends the run before generation and gives the StoppedWithCategories outcome the test expects.
    steps.stoppedWithCategories = true;
    return steps;
  }
  MaybeFailure Close() override { return std::nullopt; }
  void ShutdownEngine() override { ++shutdowns; }

  QString title;
  bool exposed = false;
  QImage screen;
  int shutdowns = 0;

 private:
  CDesktopShell& m_shell;
};

// Fills the generation slot of RunServices and fails the test if the run ever reaches it.
class UnusedGeneration : public ICommunicationGeneration {
 public:
  MaybeFailure Generate(const std::string&, const CTimetable&, OtherTrains) override {
    ADD_FAILURE() << "nothing is written";
    return std::nullopt;
  }
};

TEST(DesktopShellTest, RunShowsTheTitledWindowAndPaintsStatusWithoutAnEventLoop) {
  CDesktopShell shell;
  // Only observes: ownership moves into RunServices, so the checks after InitInstance need app to
  // be still alive and holding the reading.
  ScreenRecordingReading* reading = nullptr;
  CExportApp app(shell, [&](IOperator& frame) {
    // The cast holds because the default shell's operator is a CMainWindow; a shell with another
    // kind of frame would break it.
    auto& window = static_cast<CMainWindow&>(frame);
    // An operator's file dialog runs for a while: the window manager's framing has long ended
    // when the read begins.
    window.SetFileDialogHook([&window](FileDialogKind, const FileDialogRequest&) {
      WaitUntilPaintsSettle(window);
      return std::string("/data/orario.mdb");
    });
    auto made = std::make_unique<ScreenRecordingReading>(shell);
    reading = made.get();
    return RunServices{std::move(made), std::make_unique<UnusedGeneration>()};
  });
  app.InitInstance();
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(reading->title,
            QStringLiteral("Fenwara - \"Estrazione Comunicazione Quorvex da Tavir\""));
  EXPECT_TRUE(reading->exposed);
  const QImage& screen = reading->screen;
  ASSERT_FALSE(screen.isNull());
  EXPECT_EQ(screen.pixelColor(1, screen.height() - 23), QColor(0, 0, 192));
  // The two points lie at 20 and 80 per cent of the width, on either side of a 40 per cent fill.
  // In a window 500 pixels wide they are x = 100, filled, and x = 400, empty.
  EXPECT_NE(screen.pixelColor(screen.width() / 5, screen.height() - 10),
            screen.pixelColor(screen.width() * 4 / 5, screen.height() - 10))
      << "the bar shows 40 per cent";
  EXPECT_EQ(app.Outcome(), RunOutcome::StoppedWithCategories);
  EXPECT_FALSE(shell.MainWindow()->isVisible());
  EXPECT_EQ(app.ExitInstance(), 0);
}

}  // namespace
}  // namespace fenwara::ui
