#include "textfile/staged_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "textfile/file_failure.h"
#include "textfile/file_kind.h"

namespace fenwara::textfile {
namespace {

// What the signal handler may touch: fixed storage, no allocation, no locks.
constexpr std::size_t kMaxStaged = 32;
constexpr std::size_t kPathBytes = 4096;
char g_temporary[kMaxStaged][kPathBytes];
std::atomic<bool> g_staged[kMaxStaged];
constexpr std::size_t kMessageBytes = 2048;
char g_message[2][kMessageBytes];
std::size_t g_messageSize[2] = {0, 0};

int g_liveStagings = 0;
struct sigaction g_previous[2];
constexpr int kSignals[2] = {SIGINT, SIGTERM};

extern "C" void RemoveStagedAndExit(int signal) {
  for (std::size_t i = 0; i < kMaxStaged; ++i) {
    if (g_staged[i].load()) {
      ::unlink(g_temporary[i]);
    }
  }
  const int which = signal == SIGINT ? 0 : 1;
  std::size_t written = 0;
  while (written < g_messageSize[which]) {
    const ssize_t n =
        ::write(STDERR_FILENO, g_message[which] + written, g_messageSize[which] - written);
    if (n <= 0) {
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  ::_exit(128 + signal);
}

// The handlers stay while any staging lives; a signal the program was started to ignore stays
// ignored.
void InstallHandlers() {
  if (g_liveStagings++ > 0) {
    return;
  }
  for (int i = 0; i < 2; ++i) {
    struct sigaction action {};
    action.sa_handler = RemoveStagedAndExit;
    sigemptyset(&action.sa_mask);
    ::sigaction(kSignals[i], nullptr, &g_previous[i]);
    if (g_previous[i].sa_handler != SIG_IGN) {
      ::sigaction(kSignals[i], &action, nullptr);
    }
  }
}

void RemoveHandlers() {
  if (--g_liveStagings > 0) {
    return;
  }
  for (int i = 0; i < 2; ++i) {
    ::sigaction(kSignals[i], &g_previous[i], nullptr);
  }
}

int Register(const std::string& path) {
  if (path.size() >= kPathBytes) {
    return -1;
  }
  for (std::size_t i = 0; i < kMaxStaged; ++i) {
    if (!g_staged[i].load()) {
      std::memcpy(g_temporary[i], path.c_str(), path.size() + 1);
      g_staged[i].store(true);
      return static_cast<int>(i);
    }
  }
  return -1;
}

void Unregister(const std::string& path) {
  for (std::size_t i = 0; i < kMaxStaged; ++i) {
    if (g_staged[i].load() && path == g_temporary[i]) {
      g_staged[i].store(false);
    }
  }
}

// Blocks SIGINT and SIGTERM for its lifetime: the files are moved all together or not at all.
class CSignalsHeld {
 public:
  CSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &held, &m_previous);
  }
  ~CSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
  CSignalsHeld(const CSignalsHeld&) = delete;
  CSignalsHeld& operator=(const CSignalsHeld&) = delete;

 private:
  sigset_t m_previous{};
};

bool Exchange(const std::string& a, const std::string& b) {
  return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

}  // namespace

CStagedFiles::CStagedFiles(std::string folder) : m_folder(std::move(folder)) {
  InstallHandlers();
}

CStagedFiles::~CStagedFiles() {
  for (const Staged& file : m_files) {
    ::unlink(file.temporaryPath.c_str());
    Unregister(file.temporaryPath);
  }
  if (m_handling) {
    RemoveHandlers();
  }
}

void CStagedFiles::SetInterruptMessage(std::string message) {
  for (int i = 0; i < 2; ++i) {
    const std::string text = message + (i == 0 ? " (SIGINT)\n" : " (SIGTERM)\n");
    g_messageSize[i] = std::min(text.size(), kMessageBytes);
    std::memcpy(g_message[i], text.data(), g_messageSize[i]);
  }
}

std::string CStagedFiles::FinalPath(std::string_view fileName) const {
  std::string path = m_folder;
  path.push_back('/');
  path.append(fileName);
  return path;
}

int CStagedFiles::Create(std::string_view fileName) {
  Staged file;
  file.finalPath = FinalPath(fileName);
  const auto fail = [&file](int error) {
    KeepFailure({error, file.finalPath});
    return -1;
  };
  struct stat standing {};
  mode_t mode = 0;
  if (::lstat(file.finalPath.c_str(), &standing) == 0) {
    // A link, a folder, a device or a pipe is not ours to replace; a file we could not write
    // in place is not ours either. Each is told with the errno that opening it for writing
    // without following links would give, or that names it best.
    switch (KindOfMode(standing.st_mode)) {
      case FileKind::Regular:
        break;
      case FileKind::Directory:
        return fail(EISDIR);
      default:
        return fail(S_ISLNK(standing.st_mode) ? ELOOP : EEXIST);
    }
    if (::access(file.finalPath.c_str(), W_OK) != 0) {
      return fail(errno);
    }
    file.hadPrevious = true;
    mode = standing.st_mode & 07777;
  } else if (errno != ENOENT) {
    return fail(errno);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  std::string pattern = FinalPath(std::string(".") + std::string(fileName) + ".XXXXXX");
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    return fail(errno);
  }
  file.temporaryPath = pattern;
  Register(file.temporaryPath);
  ::fchmod(fd, mode);
  m_files.push_back(std::move(file));
  return fd;
}

std::optional<std::string> CStagedFiles::Commit() {
  const CSignalsHeld held;
  for (std::size_t i = 0; i < m_files.size(); ++i) {
    Staged& file = m_files[i];
    struct stat standing {};
    const bool present = ::lstat(file.finalPath.c_str(), &standing) == 0;
    bool moved = false;
    if (present && KindOfMode(standing.st_mode) == FileKind::Regular) {
      // The previous file takes the temporary name, to be removed once all are in place.
      moved = Exchange(file.temporaryPath, file.finalPath);
      file.hadPrevious = moved;
    } else if (!present) {
      moved = ::renameat2(AT_FDCWD, file.temporaryPath.c_str(), AT_FDCWD, file.finalPath.c_str(),
                          RENAME_NOREPLACE) == 0;
      file.hadPrevious = false;
    }
    if (!moved) {
      int error = errno;
      if (present && KindOfMode(standing.st_mode) != FileKind::Regular) {
        // Something other than a file took the name meanwhile: no rename was tried.
        error = S_ISDIR(standing.st_mode) ? EISDIR : EEXIST;
      }
      KeepFailure({error, file.finalPath});
      RollBack(i);
      return file.finalPath;
    }
    file.moved = true;
  }
  // In place: what the temporary names hold now is the previous communication.
  for (const Staged& file : m_files) {
    ::unlink(file.temporaryPath.c_str());
    Unregister(file.temporaryPath);
  }
  // In place, the new files are the ones a signal from now on leaves.
  RemoveHandlers();
  m_handling = false;
  m_files.clear();
  return std::nullopt;
}

void CStagedFiles::RollBack(std::size_t movedCount) {
  for (std::size_t i = movedCount; i-- > 0;) {
    Staged& file = m_files[i];
    if (file.hadPrevious) {
      Exchange(file.temporaryPath, file.finalPath);
    } else {
      ::rename(file.finalPath.c_str(), file.temporaryPath.c_str());
    }
    file.moved = false;
  }
}

}  // namespace fenwara::textfile
