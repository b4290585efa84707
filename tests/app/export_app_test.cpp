/*
 * Checks how the application object starts and ends a run, with fakes in place of the window, the
 * database and the writers. The shell fake logs each call and hands out a scripted operator; the
 * application passes that operator to a factory, which returns the services for the run. One test
 * follows a start whose database does not open, the other a window that cannot be created.
 */
#include "app/export_app.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/scripted_operator.h"
#include "text/cp1252.h"

namespace fenwara {
namespace {

using testing::ScriptedOperator;

class FakeShell : public IApplicationShell {
 public:
  bool failCreation = false;
  ScriptedOperator frame;
  std::vector<std::string> calls;

  IOperator* CreateMainWindow(std::string_view windowName) override {
    calls.push_back("create:" + std::string(windowName));
    if (failCreation) {
      // The shell reports its own failure before returning null, so the test below, which expects
      // exactly one message, also proves that the application adds none.
      frame.messages.push_back(
          {"Errore creazione finestra principale", MessageIcon::Warning, "", std::nullopt});
      return nullptr;
    }
    return &frame;
  }
  void ShowMainWindow() override { calls.emplace_back("show"); }
  void SetMainWindowTitle(std::string_view title) override {
    calls.push_back("title:" + std::string(title));
  }
};

// The application owns the reading through a unique_ptr, so the count lives in the test's
// variable, where it can be read at any time.
class CountingReading : public ISourceReading {
 public:
  explicit CountingReading(int& shutdowns) : m_shutdowns(shutdowns) {}
  MaybeFailure Open(const std::string&) override {
    return EngineFailure(FailureKind::OpenDatabase, "non si apre");
  }
  StepsResult ReadSteps(CTimetable&, const CategoriesCheck&) override { return {}; }
  MaybeFailure Close() override { return std::nullopt; }
  void ShutdownEngine() override { ++m_shutdowns; }

 private:
  int& m_shutdowns;
};

class NoGeneration : public ICommunicationGeneration {
 public:
  MaybeFailure Generate(const std::string&, const CTimetable&, OtherTrains) override {
    return EngineFailure(FailureKind::OpenDatabase, "mai");
  }
};

TEST(ExportApp, StartUpShowsAndTitlesTheWindowThenRunsAndExitsWithZero) {
  FakeShell shell;
  shell.frame.sourceAnswers.push_back("/data/orario.mdb");
  int shutdowns = 0;
  IOperator* servicesFrame = nullptr;
  CExportApp app(shell, [&](IOperator& frame) {
    // Kept to prove that the services are built around the same operator the shell created.
    servicesFrame = &frame;
    return RunServices{std::make_unique<CountingReading>(shutdowns),
                       std::make_unique<NoGeneration>()};
  });

  EXPECT_TRUE(app.InitInstance());
  const std::vector<std::string> expected = {
      "create:Mivola", "show",
      "title:" + text::Cp1252FromUtf8("Fenwara - \"Estrazione Comunicazione Quorvex da Tavir\"")};
  EXPECT_EQ(shell.calls, expected);
  EXPECT_EQ(servicesFrame, &shell.frame);
  EXPECT_EQ(app.Outcome(), RunOutcome::ReadFailed);
  EXPECT_TRUE(shell.frame.windowClosed);

  // The engine outlasts the run: it is shut down in ExitInstance, once.
  EXPECT_EQ(shutdowns, 0);
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_EQ(shutdowns, 1);
}

TEST(ExportApp, FailedWindowCreationEndsAfterItsMessageWithExitCodeZero) {
  FakeShell shell;
  shell.failCreation = true;
  bool servicesMade = false;
  CExportApp app(shell, [&](IOperator&) {
    servicesMade = true;
    return RunServices{};
  });
  EXPECT_TRUE(app.InitInstance());
  // After a failed creation neither show nor title may follow.
  EXPECT_EQ(shell.calls, std::vector<std::string>{"create:Mivola"});
  ASSERT_EQ(shell.frame.messages.size(), 1u);
  EXPECT_EQ(shell.frame.messages[0].text, "Errore creazione finestra principale");
  EXPECT_FALSE(servicesMade);
  EXPECT_FALSE(app.Outcome().has_value());
  // No services were made here, so the exit has to manage without them.
  EXPECT_EQ(app.ExitInstance(), 0);
}

}  // namespace
}  // namespace fenwara
