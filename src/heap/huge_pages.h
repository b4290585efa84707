#pragma once

namespace fenwara::heap {

// Puts the C library's heap on transparent huge pages. Reading a national timetable grows the
// heap by well over a hundred megabytes in millions of small allocations; with 4 KiB pages that
// is tens of thousands of page faults, each costing microseconds on a virtual machine, with
// 2 MiB pages a few hundred.
//
// The heap's first growth reserves a large stretch of address space at once and asks the kernel
// for huge pages over all of it; only what is touched becomes memory. Call it first thing in
// main. It leaves the heap as it is when the user chose the allocator's huge-page setting
// himself, under valgrind (whose allocator replaces this one), under a limit on the address space
// or the data segment (which a large reservation would run out early, before the C++ runtime
// can throw std::bad_alloc), with another C library, or when the reservation is refused.
void UseHugePages();

}  // namespace fenwara::heap
