/*
 * Takes one datagram at a time from the control socket, then forks a process to run the request or
 * ends an earlier one, and replies before receiving the next. The list of running ids links the
 * two kinds: an id enters after a successful fork and leaves once its process is reaped. A failed
 * receive, a failed reply or an unknown message ends the loop, after which the remaining processes
 * are killed and reaped.
 */
#include "jet/reader/request_server.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fenwara::jet::reader {
namespace {

constexpr int kAnswerFd = 3;
constexpr std::size_t kMaxRequest = 64 * 1024;

struct Received {
  std::size_t size = 0;
  int fd = -1;
};

// One datagram and the descriptor that came with it, if any; size 0 once the engine is gone.
Received ReceiveRequest(int controlFd, char* buffer) {
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
  iovec part{buffer, kMaxRequest};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  ssize_t n = 0;
  do {
    n = ::recvmsg(controlFd, &message, MSG_CMSG_CLOEXEC);
  } while (n < 0 && errno == EINTR);
  Received received;
  for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
       header = CMSG_NXTHDR(&message, header)) {
    if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS &&
        header->cmsg_len == CMSG_LEN(sizeof(int))) {
      std::memcpy(&received.fd, CMSG_DATA(header), sizeof(int));
    }
  }
  // A truncated datagram counts as size 0, just like an error or a closed socket, so a cut-off
  // request is never run and the server stops.
  received.size = n > 0 && (message.msg_flags & MSG_TRUNC) == 0 ? static_cast<std::size_t>(n) : 0;
  if (received.size == 0 && received.fd >= 0) {
    ::close(received.fd);
    received.fd = -1;
  }
  return received;
}

bool Reply(int controlFd, const void* bytes, std::size_t size) {
  ssize_t n = 0;
  do {
    n = ::send(controlFd, bytes, size, MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(size);
}

// The views point into the given bytes, and text after the last NUL is dropped: "rows\0/a\0b"
// gives "rows" and "/a". A forked child has its own copy of the buffer, so the parent can reuse it
// for the next datagram.
std::vector<std::string_view> Words(const char* bytes, std::size_t size) {
  std::vector<std::string_view> words;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] == '\0') {
      words.emplace_back(bytes + begin, i - begin);
      begin = i + 1;
    }
  }
  return words;
}

// A child that has already exited stays a zombie until waitpid, so the kill cannot reach an
// unrelated process that was given the same id.
void EndProcess(pid_t pid) {
  ::kill(pid, SIGKILL);
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// In the forked process: becomes the request's process and never returns.
[[noreturn]] void RunInChild(int controlFd, int answerFd, pid_t server,
                             const std::vector<std::string_view>& words, const RequestRunner& run) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // If the server died before prctl took effect, no death signal would come; a changed parent id
  // reveals that case.
  if (::getppid() != server) {
    std::_Exit(1);
  }
  // The control socket sits on the answer's descriptor number: dup2 replaces it.
  if (controlFd != kAnswerFd) {
    ::close(controlFd);
  }
  if (::dup2(answerFd, kAnswerFd) < 0) {
    std::_Exit(1);
  }
  ::close(answerFd);
  std::exit(run(words, kAnswerFd));
}

}  // namespace

int ServeRequests(int controlFd, const RequestRunner& run) {
  std::vector<char> buffer(kMaxRequest);
  std::vector<pid_t> running;
  const pid_t self = ::getpid();
  for (;;) {
    const Received request = ReceiveRequest(controlFd, buffer.data());
    if (request.size == 0) {
      break;
    }
    if (buffer[0] == 'R' && request.fd >= 0) {
      const std::vector<std::string_view> words = Words(buffer.data() + 1, request.size - 1);
      const pid_t pid = ::fork();
      if (pid == 0) {
        RunInChild(controlFd, request.fd, self, words, run);
      }
      ::close(request.fd);
      if (pid > 0) {
        running.push_back(pid);
      }
      // A failed fork is answered with -1 and the loop goes on.
      const std::int32_t answer = pid > 0 ? pid : -1;
      if (!Reply(controlFd, &answer, sizeof answer)) {
        break;
      }
      continue;
    }
    if (request.fd >= 0) {
      ::close(request.fd);
    }
    std::int32_t pid = 0;
    // The kind byte and a 4-byte id make exactly 5 bytes. An id not in the list is left alone but
    // still gets the reply.
    if (buffer[0] == 'D' && request.size == 1 + sizeof pid) {
      std::memcpy(&pid, buffer.data() + 1, sizeof pid);
      const auto known = std::find(running.begin(), running.end(), pid);
      if (known != running.end()) {
        EndProcess(pid);
        running.erase(known);
      }
      if (!Reply(controlFd, "D", 1)) {
        break;
      }
      continue;
    }
    break;  // not a request of the engine's
  }
  for (const pid_t pid : running) {
    EndProcess(pid);
  }
  return 0;
}

}  // namespace fenwara::jet::reader
