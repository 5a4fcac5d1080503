#pragma once
// Writing the rows of the result record's Cells, the largest write of a search (8 MB on a
// 1000 x 1000 map), written whole and read only later by the window. Stores that bypass the
// cache skip reading each line in before writing it, which halves the memory traffic.

#include <cstdint>

#include "GraphSearch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kestrow {

/// out[c] := pairOf(c) for 0 <= c < count.
template <class PairOf>
void WriteCellRow(TPoint* out, int32_t count, PairOf pairOf) {
#if defined(__SSE2__)
    if (reinterpret_cast<uintptr_t>(out) % 8 == 0) {
        for (int32_t c = 0; c < count; ++c) {
            const TPoint p = pairOf(c);
            const uint64_t bits = uint32_t(p.X) | uint64_t(uint32_t(p.Y)) << 32;
            _mm_stream_si64(reinterpret_cast<long long*>(out + c), static_cast<long long>(bits));
        }
        return;
    }
#endif
    for (int32_t c = 0; c < count; ++c) out[c] = pairOf(c);
}

/// Makes the rows written so far visible in order before anything else is written.
inline void FinishCellRows() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

}  // namespace kestrow
