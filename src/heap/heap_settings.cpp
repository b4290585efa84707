// jemalloc reads its settings from this variable when it starts, before main. "thp:always"
// asks the kernel for transparent huge pages on every mapping it makes for the heap.
extern "C" {
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): jemalloc's interface.
const char* malloc_conf = "thp:always";
}
