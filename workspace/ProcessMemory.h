#pragma once
// How the program's heap treats memory the searches free. Blocks under 4 MiB are kept for the
// next search, so a repeated search reuses pages it already touched instead of paying the
// system for fresh ones (about half a millisecond per MB on this kind of machine); every move
// search on the largest map fits under it. Blocks from 4 MiB up (the push searches' records,
// marks and queues) come straight from the system and go straight back when freed, and the heap
// gives back what lies free at its top beyond 64 MiB: a large search leaves no large resident
// heap behind.

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kestrow {

/// Call once at start-up, before the first search.
inline void KeepFreedMemoryInProcess() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

}  // namespace kestrow
