#pragma once

namespace fenwara::heap {

// Asks the C library's allocator to back the heap with transparent huge pages. Reading a
// national timetable grows the heap by well over a hundred megabytes in millions of small
// allocations; with 4 KiB pages that is tens of thousands of page faults, each costing
// microseconds on a virtual machine, with 2 MiB pages a few hundred.
//
// glibc takes that setting only from the environment when a program starts, so the program
// starts itself once more with it added. Call it first thing in main, with main's argv. It
// returns, and the program goes on with the allocator as it is, when the setting is there
// already, under valgrind (which would lose sight of the restarted program), under a limit on the
// address space or the data segment, with another C library, or when the restart fails.
void UseHugePages(char** argv);

}  // namespace fenwara::heap
