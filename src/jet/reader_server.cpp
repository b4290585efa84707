#include "jet/reader_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "jet/descriptor_pair.h"

namespace fenwara::jet {
namespace {

// The server only forks and reaps: an answer that takes this long means it is gone astray.
constexpr int kAnswerMilliseconds = 30000;

bool SendDatagram(int socket, const std::string& bytes, int fd) {
  iovec part{const_cast<char*>(bytes.data()), bytes.size()};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  if (fd >= 0) {
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &fd, sizeof(int));
  }
  ssize_t n = 0;
  do {
    n = ::sendmsg(socket, &message, MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(bytes.size());
}

// The server's answer, of exactly size bytes; false when it is gone or does not answer.
bool ReceiveAnswer(int socket, void* answer, std::size_t size) {
  pollfd poller{socket, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&poller, 1, kAnswerMilliseconds);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) {
    return false;
  }
  ssize_t n = 0;
  do {
    n = ::recv(socket, answer, size, 0);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(size);
}

}  // namespace

CReaderServer::CReaderServer(std::filesystem::path executable)
    : m_executable(std::move(executable)) {}

CReaderServer::~CReaderServer() {
  EndServer();
}

void CReaderServer::StartServer() {
  CDescriptorPair ends;
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends.Ends()) != 0) {
    throw ReaderProcessError{ReaderBreakdown::CannotStart};
  }
  m_server = CReaderProcess::Launch(m_executable, {"serve"}, ends[1]);
  m_control = ends.Take(0);
}

void CReaderServer::EndServer() {
  if (m_control >= 0) {
    // Its socket closed, the server ends the processes still running and leaves.
    ::close(m_control);
    m_control = -1;
  }
  if (m_server > 0) {
    while (::waitpid(m_server, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_server = -1;
  }
}

pid_t CReaderServer::Fork(const std::vector<std::string>& words, int answerFd) {
  std::string request = "R";
  for (const std::string& word : words) {
    request += word;
    request += '\0';
  }
  std::int32_t pid = -1;
  if (!SendDatagram(m_control, request, answerFd) || !ReceiveAnswer(m_control, &pid, sizeof pid)) {
    return -1;
  }
  return pid;
}

std::unique_ptr<CReaderProcess> CReaderServer::Start(const std::vector<std::string>& words,
                                                     const ReaderLimits& limits) {
  CDescriptorPair answer;
  if (::pipe2(answer.Ends(), O_CLOEXEC) != 0) {
    throw ReaderProcessError{ReaderBreakdown::CannotStart};
  }
  pid_t pid = -1;
  {
    const std::lock_guard lock(m_lock);
    // A server that went away is started again, once.
    for (int attempt = 0; attempt < 2 && pid <= 0; ++attempt) {
      if (m_control < 0) {
        StartServer();
      }
      pid = Fork(words, answer[1]);
      if (pid <= 0) {
        ::kill(m_server, SIGKILL);
        EndServer();
      }
    }
  }
  if (pid <= 0) {
    throw ReaderProcessError{ReaderBreakdown::CannotStart};
  }
  // The forked process holds the writing end now; this one must not keep it open.
  answer.Close(1);
  return std::make_unique<CReaderProcess>(
      pid, answer.Take(0), limits,
      [server = shared_from_this()](pid_t done) { server->Release(done); });
}

void CReaderServer::Release(pid_t pid) {
  const std::lock_guard lock(m_lock);
  if (m_control < 0) {
    return;  // the server, gone, took its processes with it
  }
  std::string request = "D";
  const std::int32_t id = pid;
  request.append(reinterpret_cast<const char*>(&id), sizeof id);
  char answer = 0;
  if (!SendDatagram(m_control, request, -1) || !ReceiveAnswer(m_control, &answer, 1) ||
      answer != 'D') {
    ::kill(m_server, SIGKILL);
    EndServer();
  }
}

}  // namespace fenwara::jet
