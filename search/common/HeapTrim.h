#pragma once
// Hands what the heap holds free back to the system. The program keeps freed blocks under
// 4 MiB for its next search (ProcessMemory.h in the application layer), which suits searches
// that free and take the same blocks again; a preparation frees many such blocks between long
// steps that take other ones, and each step would otherwise stand on top of the last one's.

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kestrow {

inline void HandBackFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace kestrow
