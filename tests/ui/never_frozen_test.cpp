// The main window through a whole national-scale read and generation on a real X server: pinged
// every 50 ms from another connection, as a window manager pings it, it never goes long without
// answering.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "jetwrite/jet_database_writer.h"
#include "jetwrite/tavir_generator.h"
#include "modal_driver.h"
#include "model/timetable.h"
#include "ui/desktop_services.h"
#include "ui/main_window.h"
#include "x11_peer.h"

namespace fenwara::ui {
namespace {

using Clock = std::chrono::steady_clock;
using testing::CX11Peer;

// Pings the window from a thread of its own and keeps the longest wait for an answer. The
// answers are looked for every few milliseconds, so the figure is that much coarse.
class CPingProber {
 public:
  explicit CPingProber(xcb_window_t window) : m_window(window), m_thread([this] { Probe(); }) {}
  ~CPingProber() {
    m_stopRequested = true;
    m_thread.join();
  }
  CPingProber(const CPingProber&) = delete;
  CPingProber& operator=(const CPingProber&) = delete;

  // Stops pinging and waits, serving the window meanwhile, until the pings still out are
  // answered or ten seconds have passed; those never answered count until then, beyond the bound.
  void Stop() {
    m_stopRequested = true;
    while (!m_finished) {
      QTest::qWait(10);
    }
  }

  bool connected = true;
  int sent = 0;
  int answered = 0;
  Clock::duration longestGap{};
  Clock::time_point longestGapFrom{};

 private:
  void Note(Clock::duration gap, Clock::time_point sentAt) {
    if (gap > longestGap) {
      longestGap = gap;
      longestGapFrom = sentAt;
    }
  }

  void Probe() {
    CX11Peer peer;
    connected = peer.Connected();
    std::map<std::uint32_t, Clock::time_point> pending;
    std::uint32_t stamp = 0;
    Clock::time_point nextPing = Clock::now();
    Clock::time_point drainUntil{};
    while (connected) {
      const Clock::time_point now = Clock::now();
      if (!m_stopRequested && now >= nextPing) {
        // Stamps far from the X server's times, which other pings of the window manager carry.
        peer.SendPing(m_window, 0x80000000U + ++stamp);
        pending[0x80000000U + stamp] = now;
        ++sent;
        nextPing += std::chrono::milliseconds(50);
      }
      for (const std::uint32_t answer : peer.TakePingAnswers(m_window)) {
        const auto ping = pending.find(answer);
        if (ping != pending.end()) {
          Note(Clock::now() - ping->second, ping->second);
          pending.erase(ping);
          ++answered;
        }
      }
      if (m_stopRequested) {
        if (drainUntil == Clock::time_point{}) {
          drainUntil = now + std::chrono::seconds(10);
        }
        if (pending.empty() || now >= drainUntil) {
          break;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (const auto& [unanswered, sentAt] : pending) {
      Note(Clock::now() - sentAt, sentAt);
    }
    m_finished = true;
  }

  xcb_window_t m_window;
  std::atomic<bool> m_stopRequested = false;
  std::atomic<bool> m_finished = false;
  std::thread m_thread;
};

// The main window, noting when each status text was shown, to tell in which step a gap fell.
class CTimedFrame : public CMainWindow {
 public:
  CTimedFrame() : CMainWindow("Mivola") {}

  void ShowStage(std::string_view text) override {
    steps.emplace_back(Clock::now(), std::string(text));
    CMainWindow::ShowStage(text);
  }

  std::string StepAt(Clock::time_point moment) const {
    std::string step = "before the first step";
    for (const auto& [shownAt, text] : steps) {
      if (shownAt <= moment) {
        step = text;
      }
    }
    return step;
  }

  std::vector<std::pair<Clock::time_point, std::string>> steps;
};

TEST(NeverFrozenTest, WindowAnswersPingsThroughANationalScaleReadAndGeneration) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs an X server";
  }
  QTemporaryDir work;
  ASSERT_TRUE(work.isValid());
  const std::filesystem::path root(work.path().toStdString());
  const std::filesystem::path database = root / "orario.mdb";
  {
    // The national scale of the benchmarks.
    jetwrite::TavirOptions options;
    options.trains = 30000;
    options.period_days = 365;
    jetwrite::JetDatabaseWriter writer(jetwrite::JetVersion::kJet4, database);
    jetwrite::DatabaseSink sink(writer);
    jetwrite::GenerateTavir(options, sink);
    writer.Finish();
  }
  const std::filesystem::path output = root / "comunicazione";
  std::filesystem::create_directory(output);

  CTimedFrame frame;
  frame.SetFileDialogHook(
      [&](FileDialogKind, const FileDialogRequest&) { return (output / "RT_PROTO.TXT").string(); });
  frame.ShowAndWaitForExpose();
  testing::WaitUntilPaintsSettle(frame);
  jet::EngineOptions engine;
  engine.readerPath = FENWARA_JET_READER_PATH;
  RunServices services = MakeDesktopRunServices(engine)(frame);
  CTimetable timetable;

  CPingProber prober(static_cast<xcb_window_t>(frame.winId()));
  const SourceReadResult read = ReadSource(frame, *services.reading, database.string(), timetable);
  const bool generated =
      read.opened && GenerateCommunication(frame, *services.generation, timetable, {});
  prober.Stop();
  services.reading->ShutdownEngine();

  EXPECT_TRUE(read.opened);
  EXPECT_TRUE(read.complete);
  EXPECT_TRUE(generated);
  EXPECT_TRUE(std::filesystem::exists(output / "RT_DTORA.TXT"));
  ASSERT_TRUE(prober.connected);
  const auto longestMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(prober.longestGap).count();
  RecordProperty("longest_gap_ms", static_cast<int>(longestMs));
  RecordProperty("pings", prober.sent);
  std::cout << "longest gap without an answer: " << longestMs << " ms (" << prober.answered
            << " of " << prober.sent << " pings answered), in the step \""
            << frame.StepAt(prober.longestGapFrom) << "\"\n";
  // The run was pinged (every 50 ms however fast it went), and every ping was answered.
  EXPECT_GE(prober.sent, 2);
  EXPECT_EQ(prober.answered, prober.sent);
  // A liveness bound, far above what is seen, for slow and shared machines.
  EXPECT_LT(longestMs, 5000);
  frame.CloseMainWindow();
}

}  // namespace
}  // namespace fenwara::ui
