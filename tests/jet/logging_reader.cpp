// A reader for tests that tells what the engine asked of the file: it appends its arguments
// after the path, one line per run, to "<database path>.readers", then becomes the real reader.

#include <fcntl.h>
#include <unistd.h>

#include <string>

int main(int argc, char** argv) {
  if (argc >= 3) {
    std::string line = argv[1];
    for (int i = 3; i < argc; ++i) {
      line += std::string(" ") + argv[i];
    }
    line += "\n";
    const std::string log = std::string(argv[2]) + ".readers";
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
      static_cast<void>(!::write(fd, line.data(), line.size()));
      ::close(fd);
    }
  }
  argv[0] = const_cast<char*>(FENWARA_JET_READER_PATH);
  ::execv(FENWARA_JET_READER_PATH, argv);
  return 127;
}
