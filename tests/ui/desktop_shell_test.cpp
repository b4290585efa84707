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
  CDesktopShell shell([](std::string_view) { return std::unique_ptr<CExportFrame>(); });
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
  EXPECT_EQ(seen.owner, nullptr);
  EXPECT_FALSE(servicesMade);
  EXPECT_FALSE(app.Outcome().has_value());
}

// A reading step that records what the screen shows while it runs; no event loop runs then.
class ScreenRecordingReading : public ISourceReading {
 public:
  explicit ScreenRecordingReading(CDesktopShell& shell) : m_shell(shell) {}
  SourceReadResult ReadSourceDatabase(const std::string&, CTimetable&,
                                      const CategoriesCheck&) override {
    CExportFrame& frame = *m_shell.MainWindow();
    title = frame.windowTitle();
    exposed = frame.windowHandle()->isExposed();
    const ProgressBarId bar = frame.CreateProgressBar();
    frame.ShowStatusText("Estrazione intestazione treni");
    frame.SetProgress(bar, 40);
    screen = ScreenPixels(frame);
    frame.DestroyProgressBar(bar);
    return {0, false};
  }
  void ShutdownEngine() override { ++shutdowns; }

  QString title;
  bool exposed = false;
  QImage screen;
  int shutdowns = 0;

 private:
  CDesktopShell& m_shell;
};

class UnusedGeneration : public ICommunicationGeneration {
 public:
  int GenerateCommunication(const CTimetable&, int, int) override { return 0; }
};

TEST(DesktopShellTest, RunShowsTheTitledWindowAndPaintsStatusWithoutAnEventLoop) {
  CDesktopShell shell;
  ScreenRecordingReading* reading = nullptr;
  CExportApp app(shell, [&](IOperator& frame) {
    auto& window = static_cast<CExportFrame&>(frame);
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
  EXPECT_NE(screen.pixelColor(screen.width() / 5, screen.height() - 10),
            screen.pixelColor(screen.width() * 4 / 5, screen.height() - 10))
      << "the bar shows 40 per cent";
  EXPECT_EQ(app.Outcome(), RunOutcome::ReadFailed);
  EXPECT_FALSE(shell.MainWindow()->isVisible());
  EXPECT_EQ(app.ExitInstance(), 0);
}

}  // namespace
}  // namespace fenwara::ui
