// Sets the heap up as the programs do, allocates as a conversion would, then prints whether the
// heap's mapping is advised for huge pages ("hg" among its flags in /proc/self/smaps) and the
// allocator setting it hands on to the programs it starts.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "heap/huge_pages.h"

namespace {

bool HeapAdvised() {
  std::ifstream maps("/proc/self/smaps");
  std::string line;
  bool inHeap = false;
  while (std::getline(maps, line)) {
    if (line.find("[heap]") != std::string::npos) {
      inHeap = true;
    } else if (inHeap && line.rfind("VmFlags:", 0) == 0) {
      if (line.find(" hg") != std::string::npos) {
        return true;
      }
      inHeap = false;
    }
  }
  return false;
}

}  // namespace

int main() {
  fenwara::heap::UseHugePages();
  std::vector<std::unique_ptr<std::string>> rows;
  for (int i = 0; i < 200000; ++i) {
    rows.push_back(std::make_unique<std::string>(40, 'x'));
  }
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  std::printf("%s|%s\n", HeapAdvised() ? "huge" : "small",
              tunables != nullptr ? tunables : "<unset>");
  return 0;
}
