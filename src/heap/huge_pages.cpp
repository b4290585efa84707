#include "heap/huge_pages.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace fenwara::heap {

#if defined(__GLIBC__) && defined(__linux__) && FENWARA_HUGE_PAGES

namespace {

constexpr const char* kVariable = "GLIBC_TUNABLES";
constexpr const char* kSetting = "glibc.malloc.hugetlb=1";

bool Contains(const char* text, const char* part) {
  return text != nullptr && std::strstr(text, part) != nullptr;
}

// On huge pages glibc grows the heap in steps of 2 MiB. Under a limit on the address space or
// the data segment that runs the heap out early, before the C++ runtime has reserved the memory
// it needs to throw std::bad_alloc, and the program aborts instead of answering with its message.
bool MemoryIsLimited() {
  for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY) {
      return true;
    }
  }
  return false;
}

// The database is read on a second thread. Its allocations stay in the one heap that lies on
// huge pages (a thread's own arena would not, and would fault page by page), and blocks of up to
// 32 MiB come from that heap too rather than from fresh mappings faulted in again each time;
// memory freed at the heap's top is kept for what comes next.
void ShareOneHeap() {
  ::mallopt(M_ARENA_MAX, 1);
  ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  ::mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

}  // namespace

void UseHugePages(char** argv) {
  const char* tunables = std::getenv(kVariable);
  if (Contains(tunables, "glibc.malloc.hugetlb") ||
      Contains(std::getenv("LD_PRELOAD"), "vgpreload") || MemoryIsLimited()) {
    ShareOneHeap();
    return;
  }
  const std::string previous = tunables != nullptr ? tunables : "";
  const std::string wanted = previous.empty() ? kSetting : previous + ":" + kSetting;
  if (::setenv(kVariable, wanted.c_str(), 1) != 0) {
    return;
  }
  ::execv("/proc/self/exe", argv);
  // Not restarted: the programs it starts must not get a setting this one runs without.
  if (tunables != nullptr) {
    ::setenv(kVariable, previous.c_str(), 1);
  } else {
    ::unsetenv(kVariable);
  }
  ShareOneHeap();
}

#else

void UseHugePages(char** /*argv*/) {}

#endif

}  // namespace fenwara::heap
