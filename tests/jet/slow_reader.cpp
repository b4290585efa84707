// A reader for tests that is slow but sound: it runs the real reader and passes its output on
// in small pieces with pauses, so a read takes much longer than the engine's stall limit while
// progress never stops for long.

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr int kOutputFd = 3;
constexpr std::size_t kPiece = 512;
constexpr useconds_t kPause = 100 * 1000;

}  // namespace

int main(int argc, char** argv) {
  int fds[2];
  if (::pipe(fds) != 0) {
    return 1;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(fds[1], kOutputFd);
    ::close(fds[0]);
    ::close(fds[1]);
    std::vector<char*> args(argv, argv + argc);
    args[0] = const_cast<char*>(FENWARA_JET_READER_PATH);
    args.push_back(nullptr);
    ::execv(FENWARA_JET_READER_PATH, args.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  char piece[kPiece];
  for (;;) {
    const ssize_t n = ::read(fds[0], piece, sizeof piece);
    if (n <= 0) {
      break;
    }
    ::usleep(kPause);
    if (::write(kOutputFd, piece, static_cast<std::size_t>(n)) != n) {
      break;
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return 0;
}
