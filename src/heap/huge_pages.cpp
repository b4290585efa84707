#include "heap/huge_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace fenwara::heap {

#if defined(__GLIBC__) && defined(__linux__) && FENWARA_HUGE_PAGES

namespace {

constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
// A national timetable needs somewhat over a hundred megabytes of heap; growth past the
// reservation goes on in small pages.
constexpr std::size_t kReservation = 1024 * 1024 * 1024;

bool Contains(const char* text, const char* part) {
  return text != nullptr && std::strstr(text, part) != nullptr;
}

// Under a limit on the address space or the data segment the reservation would use up the limit
// at once, before the C++ runtime has reserved the memory it needs to throw std::bad_alloc, and
// the program would abort instead of answering with its message.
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
// 32 MiB come from that heap too rather than from fresh mappings faulted in again each time.
void ShareOneHeap() {
  ::mallopt(M_ARENA_MAX, 1);
  ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  ::mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

// Grows the heap once by the whole reservation and advises huge pages over it. The heap is never
// trimmed below it again: a trimmed stretch, grown anew, would be on small pages.
void ReserveOnHugePages() {
  ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(kReservation + 256 * 1024 * 1024));
  ::mallopt(M_TOP_PAD, static_cast<int>(kReservation));
  auto* const before = static_cast<char*>(::sbrk(0));
  // Volatile, so that the compiler cannot drop the allocation as unused.
  void* volatile probe = std::malloc(256 * 1024);
  auto* const after = static_cast<char*>(::sbrk(0));
  std::free(probe);
  ::mallopt(M_TOP_PAD, 128 * 1024);  // the allocator's own default, for growth past it
  if (before == reinterpret_cast<char*>(-1) || after - before < static_cast<long>(kReservation)) {
    return;  // the reservation was refused, or came from elsewhere than the heap
  }
  const std::uintptr_t start =
      (reinterpret_cast<std::uintptr_t>(before) + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(after) & ~(kHugePage - 1);
  if (end > start) {
    ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
  }
}

}  // namespace

void UseHugePages() {
  ShareOneHeap();
  if (Contains(std::getenv("GLIBC_TUNABLES"), "glibc.malloc.hugetlb") ||
      Contains(std::getenv("LD_PRELOAD"), "vgpreload") || MemoryIsLimited()) {
    return;
  }
  ReserveOnHugePages();
}

#else

void UseHugePages() {}

#endif

}  // namespace fenwara::heap
