#include "jet/reader_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "jet/descriptor_pair.h"

namespace fenwara::jet {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kChildOutputFd = 3;
constexpr int kPollMilliseconds = 100;
// A pipe hands over at most its capacity, 64 KiB, at a time; more room would only be zeroed
// for nothing at every reader's start.
constexpr std::size_t kReadChunk = 64 * 1024;
// A message longer than this is not something a reader sends.
constexpr std::uint32_t kMaxMessage = 1u << 30;

// The reader gets a bare environment: libmdb looks up files in $MDBPATH and changes its text
// conversion with $MDBICONV, and neither may reach it. Only the sanitizers' settings pass.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> env;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    if (text.starts_with("ASAN_OPTIONS=") || text.starts_with("UBSAN_OPTIONS=") ||
        text.starts_with("LSAN_OPTIONS=")) {
      env.emplace_back(text);
    }
  }
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

[[noreturn]] void FailBeforeExec(int startedFd) {
  const char failed = 1;
  static_cast<void>(!::write(startedFd, &failed, 1));
  ::_exit(126);
}

// Runs in the forked child up to exec: only async-signal-safe calls. Until exec the child is a
// copy of this process; startedFd closes with exec, and a failure before it is told there.
[[noreturn]] void ExecReader(int writeFd, int startedFd, const char* executable, char** argv,
                             char** envp, pid_t parent) {
  // Above the reader's descriptors, so that neither dup2 nor closing the rest touches it.
  const int started = ::fcntl(startedFd, F_DUPFD_CLOEXEC, kChildOutputFd + 1);
  if (started < 0) {
    FailBeforeExec(startedFd);
  }
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) {
    FailBeforeExec(started);
  }
  if (::dup2(writeFd, kChildOutputFd) < 0) {
    FailBeforeExec(started);
  }
  const int devNull = ::open("/dev/null", O_RDWR);
  if (devNull >= 0) {
    ::dup2(devNull, STDIN_FILENO);
    ::dup2(devNull, STDOUT_FILENO);
    ::dup2(devNull, STDERR_FILENO);
  }
  if (started > kChildOutputFd + 1) {
    ::close_range(kChildOutputFd + 1, static_cast<unsigned>(started - 1), 0);
  }
  ::close_range(static_cast<unsigned>(started + 1), ~0u, 0);
  ::execve(executable, argv, envp);
  FailBeforeExec(started);
}

// Waits until the child has become the reader (the pipe closes with exec) or has failed on
// the way (it writes a byte first). True once it is the reader.
bool WaitForExec(int startedFd) {
  char failed = 0;
  ssize_t n = 0;
  do {
    n = ::read(startedFd, &failed, 1);
  } while (n < 0 && errno == EINTR);
  ::close(startedFd);
  return n == 0;
}

}  // namespace

pid_t CReaderProcess::Launch(const std::filesystem::path& executable,
                             const std::vector<std::string>& args, int channelFd) {
  if (::access(executable.c_str(), X_OK) != 0) {
    throw ReaderProcessError{ReaderBreakdown::CannotStart};
  }
  std::vector<std::string> argvTexts;
  argvTexts.push_back(executable.string());
  argvTexts.insert(argvTexts.end(), args.begin(), args.end());
  std::vector<std::string> envTexts = ChildEnvironment();
  std::vector<char*> argv = Pointers(argvTexts);
  std::vector<char*> envp = Pointers(envTexts);

  // Until its exec the child is a copy of this process, resident memory included: nothing is
  // measured before the reader runs.
  int started[2];
  if (::pipe2(started, O_CLOEXEC) != 0) {
    throw ReaderProcessError{ReaderBreakdown::CannotStart};
  }
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(started[0]);
    ::close(started[1]);
    throw ReaderProcessError{ReaderBreakdown::CannotStart};
  }
  if (pid == 0) {
    ExecReader(channelFd, started[1], argvTexts.front().c_str(), argv.data(), envp.data(), parent);
  }
  ::close(started[1]);
  if (!WaitForExec(started[0])) {
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    throw ReaderProcessError{ReaderBreakdown::CannotStart};
  }
  return pid;
}

CReaderProcess::CReaderProcess(const std::filesystem::path& executable,
                               const std::vector<std::string>& args, ReaderLimits limits)
    : m_limits(std::move(limits)) {
  CDescriptorPair channel;
  if (::pipe2(channel.Ends(), O_CLOEXEC) != 0) {
    throw ReaderProcessError{ReaderBreakdown::CannotStart};
  }
  m_pid = Launch(executable, args, channel[1]);
  m_fd = channel.Take(0);
  m_buffer.resize(kReadChunk * 2);
}

CReaderProcess::CReaderProcess(pid_t pid, int fd, ReaderLimits limits,
                               std::function<void(pid_t)> release)
    : m_limits(std::move(limits)), m_release(std::move(release)), m_pid(pid), m_fd(fd) {
  m_buffer.resize(kReadChunk * 2);
}

CReaderProcess::~CReaderProcess() {
  Stop();
}

void CReaderProcess::Stop() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  if (m_pid > 0 && m_release) {
    m_release(m_pid);
    m_pid = -1;
  }
  if (m_pid > 0) {
    ::kill(m_pid, SIGKILL);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
  }
}

CReaderProcess::Message CReaderProcess::Next() {
  for (;;) {
    const std::size_t available = m_end - m_begin;
    if (available >= wire::kHeaderSize) {
      std::uint32_t length = 0;
      std::memcpy(&length, m_buffer.data() + m_begin + 1, sizeof length);
      if (length > kMaxMessage) {
        Break(ReaderBreakdown::BrokenStream);
      }
      if (available >= wire::kHeaderSize + length) {
        const auto kind = static_cast<wire::MessageKind>(m_buffer[m_begin]);
        const char* payload = m_buffer.data() + m_begin + wire::kHeaderSize;
        m_begin += wire::kHeaderSize + length;
        switch (kind) {
          case wire::MessageKind::Progress:
            continue;
          case wire::MessageKind::Failure: {
            ReaderProcessError error{ReaderBreakdown::Failed};
            wire::CPayloadReader reader(payload, length);
            std::uint8_t failure = 0;
            if (reader.Get(failure)) {
              error.failure = static_cast<wire::FailureKind>(failure);
            }
            std::uint8_t damage = 0;
            std::string_view table;
            if (reader.Get(damage) && reader.Get(error.damage.first) &&
                reader.Get(error.damage.second) && reader.GetText(table)) {
              error.damage.damage = static_cast<wire::Damage>(damage);
              error.damage.table = table;
            }
            Stop();
            throw error;
          }
          case wire::MessageKind::Table:
          case wire::MessageKind::Row:
          case wire::MessageKind::End:
            return {kind, payload, length};
          default:
            Break(ReaderBreakdown::BrokenStream);
        }
      }
      // Make room for the whole message.
      if (m_buffer.size() < wire::kHeaderSize + length + kReadChunk) {
        m_buffer.resize(wire::kHeaderSize + length + kReadChunk);
      }
    }
    if (!Fill()) {
      // The stream ended before End: the reader died.
      Break(ReaderBreakdown::Crashed);
    }
  }
}

// Waits for more bytes; false at the end of the stream.
bool CReaderProcess::Fill() {
  if (m_begin > 0) {
    std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
    m_end -= m_begin;
    m_begin = 0;
  }
  if (m_buffer.size() - m_end < kReadChunk) {
    m_buffer.resize(m_end + kReadChunk);
  }
  const Clock::time_point lastProgress = Clock::now();
  // Read from /proc only once the reader goes quiet: most waits end with data at once.
  std::optional<std::chrono::milliseconds> processorWhenQuiet;
  for (;;) {
    if (m_limits.whileWaiting) {
      m_limits.whileWaiting();
    }
    if (ResidentBytes() > m_limits.memoryLimitBytes) {
      Break(ReaderBreakdown::OutOfMemory);
    }
    pollfd poller{m_fd, POLLIN, 0};
    const int ready = ::poll(&poller, 1, kPollMilliseconds);
    if (ready < 0 && errno != EINTR) {
      Break(ReaderBreakdown::BrokenStream);
    }
    if (ready > 0) {
      const ssize_t n = ::read(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        continue;
      }
      if (n <= 0) {
        return false;
      }
      m_end += static_cast<std::size_t>(n);
      return true;
    }
    const std::chrono::milliseconds processor = ProcessorTime();
    if (!processorWhenQuiet) {
      processorWhenQuiet = processor;
    }
    if (processor - *processorWhenQuiet > m_limits.stallLimit ||
        Clock::now() - lastProgress > m_limits.idleLimit) {
      Break(ReaderBreakdown::Stalled);
    }
  }
}

void CReaderProcess::Break(ReaderBreakdown breakdown) {
  Stop();
  throw ReaderProcessError{breakdown};
}

std::chrono::milliseconds CReaderProcess::ProcessorTime() const {
  std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The command name in parentheses may hold blanks: fields are counted after its end.
  const std::size_t nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) {
    return std::chrono::milliseconds(0);
  }
  std::istringstream fields(line.substr(nameEnd + 1));
  std::string field;
  // State is field 3; user and system time are fields 14 and 15, in clock ticks.
  for (int i = 3; i < 14 && fields >> field; ++i) {
  }
  long long userTicks = 0;
  long long systemTicks = 0;
  if (!(fields >> userTicks >> systemTicks)) {
    return std::chrono::milliseconds(0);
  }
  const long long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
  return std::chrono::milliseconds((userTicks + systemTicks) * 1000 /
                                   (ticksPerSecond > 0 ? ticksPerSecond : 100));
}

std::size_t CReaderProcess::ResidentBytes() const {
  std::ifstream statm("/proc/" + std::to_string(m_pid) + "/statm");
  std::size_t sizePages = 0;
  std::size_t residentPages = 0;
  if (!(statm >> sizePages >> residentPages)) {
    return 0;
  }
  return residentPages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace fenwara::jet
