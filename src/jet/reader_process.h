#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "jet/wire_format.h"

namespace fenwara::jet {

// Why a reader process ended without sending everything.
enum class ReaderBreakdown {
  Crashed,       // killed by a signal or exited without a word
  Stalled,       // sent nothing while spending the stall limit of processor time, or the idle limit
  OutOfMemory,   // resident memory passed the limit
  Failed,        // sent a Failure message (its kind in ReaderProcessError::failure)
  BrokenStream,  // sent something that is not a well-formed message
  CannotStart,   // the reader executable could not be started
};

// Never shown: the engine turns it into a JetError with its own description.
class ReaderProcessError : public std::exception {
 public:
  explicit ReaderProcessError(ReaderBreakdown why,
                              wire::FailureKind kind = wire::FailureKind::Damaged)
      : breakdown(why), failure(kind) {}
  const char* what() const noexcept override { return "fenwara-jet-reader"; }

  ReaderBreakdown breakdown;
  wire::FailureKind failure;
  // What the reader found damaged, when it said so.
  wire::DamageReport damage{};
};

struct ReaderLimits {
  // Processor time a reader may spend without sending anything: libmdb's endless loops burn it.
  std::chrono::milliseconds stallLimit;
  std::size_t memoryLimitBytes;
  // Time a reader may go without sending anything at all, busy or not. A reader waiting for a
  // slow share, or for the processor on a loaded machine, spends no processor time meanwhile.
  std::chrono::milliseconds idleLimit;
  // Called at every wait for the reader's data; may be empty.
  std::function<void()> whileWaiting;
};

// One run of the reader executable. The watchdog runs while the engine waits for messages:
// the child is killed when it stops making progress or grows past the memory limit, never
// for merely taking long.
class CReaderProcess {
 public:
  // Starts the reader with the arguments; throws ReaderProcessError when it cannot start.
  CReaderProcess(const std::filesystem::path& executable, const std::vector<std::string>& args,
                 ReaderLimits limits);
  // A reader that another process started, sending on fd (which it takes over); release is
  // called with its id to end and reap it, once it is no longer read.
  CReaderProcess(pid_t pid, int fd, ReaderLimits limits, std::function<void(pid_t)> release);
  ~CReaderProcess();
  CReaderProcess(const CReaderProcess&) = delete;
  CReaderProcess& operator=(const CReaderProcess&) = delete;

  struct Message {
    wire::MessageKind kind;
    const char* payload;
    std::size_t size;
  };
  // The next Table or Row message, or End; Progress marks are swallowed. A Failure message,
  // a crash, a stall or the memory limit throws ReaderProcessError after the child is reaped.
  // The payload stays valid until the next call.
  Message Next();

  // Stops the child if it still runs and reaps it.
  void Stop();

  // Starts the executable with the arguments and channelFd as its descriptor 3, in a bare
  // environment with its other descriptors closed, and returns its id once it runs the
  // executable; throws ReaderProcessError (CannotStart).
  static pid_t Launch(const std::filesystem::path& executable, const std::vector<std::string>& args,
                      int channelFd);

 private:
  bool Fill();
  [[noreturn]] void Break(ReaderBreakdown breakdown);
  std::size_t ResidentBytes() const;
  std::chrono::milliseconds ProcessorTime() const;

  ReaderLimits m_limits;
  std::function<void(pid_t)> m_release;
  pid_t m_pid = -1;
  int m_fd = -1;
  std::vector<char> m_buffer;
  std::size_t m_begin = 0;
  std::size_t m_end = 0;
};

}  // namespace fenwara::jet
