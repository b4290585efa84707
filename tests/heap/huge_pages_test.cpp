#include "heap/huge_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdio>
#include <string>

namespace fenwara::heap {
namespace {

// The probe's output line, run through the shell with the given environment prefix.
std::string Probe(const std::string& environment) {
  const std::string command = environment + " " + FENWARA_HEAP_PROBE_PATH + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[256];
  while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    output += buffer;
  }
  if (pipe != nullptr) {
    ::pclose(pipe);
  }
  return output;
}

bool KernelTakesHugePageAdvice() {
  const std::size_t size = std::size_t{4} << 20;
  void* const area =
      ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) {
    return false;
  }
  const bool taken = ::madvise(area, size, MADV_HUGEPAGE) == 0;
  ::munmap(area, size);
  return taken;
}

struct Case {
  const char* environment;
  const char* withHugePages;  // what the program runs with when the layer is on
  const char* without;        // and when it is off (sanitizer builds)
};

TEST(HugePages, TheHeapLiesOnHugePagesUnlessTheUserOrALimitSaysOtherwise) {
  const Case cases[] = {
      {"env -u GLIBC_TUNABLES", "huge|<unset>", "small|<unset>"},
      // Another setting of the user's is handed on as it is, and nothing is added to it.
      {"env GLIBC_TUNABLES=glibc.malloc.check=0", "huge|glibc.malloc.check=0",
       "small|glibc.malloc.check=0"},
      // A huge-page setting the user made stays his: the allocator follows it, not this layer.
      {"env GLIBC_TUNABLES=glibc.malloc.hugetlb=0", "small|glibc.malloc.hugetlb=0",
       "small|glibc.malloc.hugetlb=0"},
      // Under valgrind the heap is left alone.
      {"env -u GLIBC_TUNABLES LD_PRELOAD=/nonexistent/vgpreload_core.so", "small|<unset>",
       "small|<unset>"},
      // Under a memory limit the heap reserves nothing ahead, so that the limit cannot run out
      // before the program can answer with its message.
      {"ulimit -v 4194304; env -u GLIBC_TUNABLES", "small|<unset>", "small|<unset>"},
      {"ulimit -d 4194304; env -u GLIBC_TUNABLES", "small|<unset>", "small|<unset>"},
  };
  // A kernel built without transparent huge pages refuses the advice: the heap stays as it is.
  const bool kernelHasHugePages = KernelTakesHugePageAdvice();
  for (const Case& c : cases) {
    // A sanitizer build reserves more address space than any limit lets it start with; the
    // layer is off there anyway.
    if (!FENWARA_HUGE_PAGES && std::string(c.environment).starts_with("ulimit")) {
      continue;
    }
    const std::string expected =
        std::string(FENWARA_HUGE_PAGES && kernelHasHugePages ? c.withHugePages : c.without) + "\n";
    EXPECT_EQ(Probe(c.environment), expected) << c.environment;
  }
}

}  // namespace
}  // namespace fenwara::heap
