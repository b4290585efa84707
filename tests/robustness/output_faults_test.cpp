// Faults of the file system under the writers: a disk that fills up in the middle of
// RT_PERIOD.TXT, a folder on a read-only file system, a folder the user may not write to. In
// each case the operator gets the writer's message and no success message, the files before
// the failing one are complete, the failing one holds what was written before the failure and
// the later ones are untouched.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/run_flow.h"
#include "model/timetable.h"
#include "output/communication_generator.h"
#include "ports/run_services.h"
#include "support/scripted_operator.h"
#include "text/cp1252.h"

namespace fenwara {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedOperator;

const std::vector<std::string> kFiles = {
    "RT_PROTO.TXT", "RT_CADEN.TXT",       "RT_CALEN.TXT",  "RT_HDORA.TXT",
    "RT_DTORA.TXT", "RT_DTORA_TULMA.TXT", "RT_PERIOD.TXT", "FoglioRiepilogo.TXT"};
// Tests put this in a file before a run and compare it byte for byte afterwards, so a truncated,
// replaced or appended file shows up.
const std::string kOldContents = "left by an earlier run\r\n";

// A file that cannot be opened reads as an empty string, so comparing it with kOldContents fails
// the test instead of throwing.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary that closes at the end of the statement, so the bytes are handed to
// the system before the next step, be it a run, a remount or a change of permissions.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A year of running days for every train: RT_PERIOD.TXT is by far the largest file.
class CYearTimetable : public ISourceReading {
 public:
  explicit CYearTimetable(int trains) : m_trains(trains) {}
  MaybeFailure Open(const std::string&) override { return std::nullopt; }
  MaybeFailure Close() override { return std::nullopt; }
  StepsResult ReadSteps(CTimetable& timetable, const CategoriesCheck&) override {
    timetable.SetPeriod({2024, 1, 1}, {2024, 12, 31});
    for (int n = 1; n <= m_trains; ++n) {
      // The vector has one mark per day of the period: 2024 is a leap year, so 1 January to 31
      // December inclusive makes 366.
      timetable.AddTrain({.number = n,
                          .category = "REG",
                          .validFrom = {2024, 1, 1},
                          .validTo = {2024, 12, 31},
                          .vector = std::string(366, '1'),
                          .originCode = "A",
                          .destinationCode = "B",
                          .metres = 1000,
                          .departureSecs = 3600,
                          .arrivalSecs = 7200,
                          .originName = "ALFA",
                          .destinationName = "BETA"});
    }
    timetable.BuildIndex();
    StepsResult steps;
    steps.complete = true;
    return steps;
  }
  void ShutdownEngine() override {}

 private:
  int m_trains;
};

// Holds copies, because the scripted operator that collected the messages ends with Convert.
struct RunResult {
  RunOutcome outcome;
  std::vector<testing::ShownMessage> messages;
};

// Runs the real generator on an invented timetable. The source name only answers the operator's
// prompt: CYearTimetable::Open ignores it, so no such file has to exist.
RunResult Convert(const fs::path& folder, int trains) {
  ScriptedOperator screen;
  screen.sourceAnswers.push_back("orario.mdb");
  screen.folderAnswers.push_back(folder.string());
  screen.parameters = [](CTimetable&) -> std::optional<RunParameters> {
    return RunParameters{NumberChanges::Ignored, OtherTrains::Included};
  };
  CYearTimetable reading(trains);
  // The fixed date keeps the run independent of the day on which the test is executed.
  CCommunicationGenerator generation(screen, [] { return LocalDate{2024, 3, 1}; });
  const RunOutcome outcome = RunConversion(screen, reading, generation);
  return {outcome, screen.messages};
}

// Only the fixed head is converted to code page 1252; the path is appended with its bytes
// unchanged.
std::string Message(const std::string& utf8Head, const fs::path& file) {
  return text::Cp1252FromUtf8(utf8Head) + file.string();
}

// Owns a uniquely named directory from construction to destruction. It cannot be copied, since two
// owners would both delete the same tree.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "fenwara-faults-XXXXXX").string();
    // mkdtemp overwrites the X characters in the string itself, so the path may be taken only
    // after the call.
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("mkdtemp");
    }
    m_path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // A test may have changed the folder's permissions, and entries cannot be removed without the
    // owner's write and search rights. The error_code overloads keep the destructor from throwing.
    fs::permissions(m_path, fs::perms::owner_all, ignored);
    fs::remove_all(m_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& Path() const { return m_path; }

 private:
  fs::path m_path;
};

// A small tmpfs mounted for one test; the reason is set when the system refuses the mount.
class ScratchMount {
 public:
  explicit ScratchMount(const std::string& options) {
    m_point = m_parent.Path() / "mnt";
    fs::create_directory(m_point);
    // Mounting needs privileges that a test run often lacks. A refusal is therefore kept as text
    // for the test to skip with, and errno is read before another call can change it.
    if (::mount("fenwara-test", m_point.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      m_refusal = std::string("mounting a tmpfs was refused: ") + std::strerror(errno);
    } else {
      m_mounted = true;
    }
  }
  ~ScratchMount() {
    // After a refused mount the point is an ordinary directory, which the parent folder removes by
    // itself. MNT_DETACH detaches the file system even if something still uses it.
    if (m_mounted) {
      ::umount2(m_point.c_str(), MNT_DETACH);
    }
  }
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  bool Mounted() const { return m_mounted; }
  const std::string& Refusal() const { return m_refusal; }
  const fs::path& Path() const { return m_point; }
  // A remount changes the flags of the existing file system, so files written before it stay
  // readable. On failure errno is left for the caller to report.
  bool RemountReadOnly() {
    return ::mount(nullptr, m_point.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  // Members are destroyed after the destructor body has run, so the tmpfs is detached before this
  // folder and the mount point in it are deleted.
  ScratchFolder m_parent;
  fs::path m_point;
  bool m_mounted = false;
  std::string m_refusal;
};

void ExpectNoSuccessMessage(const RunResult& run) {
  EXPECT_EQ(run.outcome, RunOutcome::GenerationNotCompleted);
  for (const auto& message : run.messages) {
    EXPECT_NE(message.icon, MessageIcon::Information) << message.text;
  }
}

// The fatal size check leaves this helper before messages[0] is touched, but it does not end the
// calling test.
void ExpectOnlyWriterMessage(const RunResult& run, const std::string& text) {
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].text, text);
  EXPECT_EQ(run.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(run.messages[0].caption, kWritersCaption);
}

constexpr int kTrains = 60;  // 21960 period records, about 850 KB

TEST(OutputFaults, ADiskFillingUpDuringRtPeriodStopsTheRunThere) {
  ScratchFolder healthy;
  // The same input on an ordinary folder must complete first, which ties the later failure to the
  // small disk and not to the timetable.
  ASSERT_EQ(Convert(healthy.Path(), kTrains).outcome, RunOutcome::Completed);
  ASSERT_GT(fs::file_size(healthy.Path() / "RT_PERIOD.TXT"), 800000u);

  // 256k is 262144 bytes, less than a third of the 800000 just checked, so RT_PERIOD.TXT cannot
  // fit even on an empty disk.
  ScratchMount disk("size=256k");
  if (!disk.Mounted()) {
    GTEST_SKIP() << disk.Refusal();
  }
  WriteBytes(disk.Path() / "FoglioRiepilogo.TXT", kOldContents);
  const RunResult run = Convert(disk.Path(), kTrains);

  ExpectNoSuccessMessage(run);
  ExpectOnlyWriterMessage(run, Message("Errore scrittura\n\n", disk.Path() / "RT_PERIOD.TXT"));
  // Nothing of the new communication is put in place, and no temporary file stays: the folder
  // holds what it held.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(disk.Path())) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"FoglioRiepilogo.TXT"});
  EXPECT_EQ(ReadBytes(disk.Path() / "FoglioRiepilogo.TXT"), kOldContents);
}

TEST(OutputFaults, AFolderOnAReadOnlyFileSystemGetsNoFileAtAll) {
  ScratchMount disk("size=1m");
  if (!disk.Mounted()) {
    GTEST_SKIP() << disk.Refusal();
  }
  // The old file has to be written before the remount, after which nothing can be created here.
  WriteBytes(disk.Path() / "RT_CALEN.TXT", kOldContents);
  ASSERT_TRUE(disk.RemountReadOnly()) << std::strerror(errno);
  // Two trains are enough, because the run is expected to stop at creating its first file, before
  // the amount of data matters.
  const RunResult run = Convert(disk.Path(), 2);

  ExpectNoSuccessMessage(run);
  ExpectOnlyWriterMessage(run, Message("Impossibile creare\n\n", disk.Path() / "RT_PROTO.TXT"));
  std::vector<std::string> present;
  for (const auto& entry : fs::directory_iterator(disk.Path())) {
    present.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(present, std::vector<std::string>{"RT_CALEN.TXT"});
  EXPECT_EQ(ReadBytes(disk.Path() / "RT_CALEN.TXT"), kOldContents);
}

// Root may write anywhere: the conversion runs in a child that has become nobody. It reports
// through a pipe: the outcome, then each message text, NUL-separated.
TEST(OutputFaults, AFolderTheUserMayNotWriteToGetsNoNewFile) {
  ScratchFolder base;
  const fs::path folder = base.Path() / "out";
  fs::create_directory(folder);
  WriteBytes(folder / "RT_PROTO.TXT", kOldContents);
  WriteBytes(folder / "RT_HDORA.TXT", kOldContents);
  // mkdtemp gives access to the owner only. The execute bits let another user pass through to the
  // inner folder without listing this one.
  fs::permissions(base.Path(),
                  fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  // Other users may list and enter the folder but not create, rename or delete entries in it.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(folder / "RT_PROTO.TXT", fs::perms::owner_read | fs::perms::owner_write |
                                               fs::perms::group_read | fs::perms::others_read);

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    constexpr uid_t kNobody = 65534;
    // The user is changed last: once root is given up, the process may no longer change its
    // groups.
    if (::getuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(77);
    }
    const RunResult run = Convert(folder, 2);
    std::string report = std::to_string(static_cast<int>(run.outcome));
    for (const auto& message : run.messages) {
      // The NUL is added as a char, since a "\0" literal would append nothing. One message gives
      // outcome, NUL, text, NUL, icon.
      report += '\0' + message.text + '\0' + std::to_string(static_cast<int>(message.icon));
    }
    if (::write(fds[1], report.data(), report.size()) != static_cast<ssize_t>(report.size())) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string report;
  char buffer[4096];
  // The read ends when every write end is closed, hence the parent's own close above. Draining the
  // pipe before waitpid also keeps the child from blocking on a full pipe.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
    report.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // Status 77 means only that the change of user failed, so it skips the test; any other non-zero
  // status fails it below.
  if (WEXITSTATUS(status) == 77) {
    GTEST_SKIP() << "could not become the user nobody";
  }
  ASSERT_EQ(WEXITSTATUS(status), 0);

  const std::string expected =
      std::to_string(static_cast<int>(RunOutcome::GenerationNotCompleted)) + '\0' +
      Message("Impossibile creare\n\n", folder / "RT_PROTO.TXT") + '\0' +
      std::to_string(static_cast<int>(MessageIcon::Warning));
  EXPECT_EQ(report, expected);
  EXPECT_EQ(ReadBytes(folder / "RT_PROTO.TXT"), kOldContents);
  EXPECT_EQ(ReadBytes(folder / "RT_HDORA.TXT"), kOldContents);
  // Exactly the two old files remain, so a leftover temporary file would fail here as well.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace fenwara
