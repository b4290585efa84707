// A reader for tests that never finishes sending rows: asked for rows it waits forever, quietly
// and without spending processor time, so no watchdog of a patient engine ends it. Anything
// else it leaves to the real reader.

#include <unistd.h>

#include <cstring>

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "rows") == 0) {
    for (;;) {
      ::pause();
    }
  }
  argv[0] = const_cast<char*>(FENWARA_JET_READER_PATH);
  ::execv(FENWARA_JET_READER_PATH, argv);
  return 127;
}
