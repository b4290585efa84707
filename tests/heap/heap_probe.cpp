// Prints the allocator settings and the arguments it runs with, after the heap layer's restart.
#include <cstdio>
#include <cstdlib>

#include "heap/huge_pages.h"

int main(int argc, char** argv) {
  fenwara::heap::UseHugePages(argv);
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  std::printf("%s", tunables != nullptr ? tunables : "<unset>");
  for (int i = 1; i < argc; ++i) {
    std::printf("|%s", argv[i]);
  }
  std::printf("\n");
  return 0;
}
