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
    int32_t c = 0;
#if defined(__SSE2__)
    // Two pairs to a 16-byte store, from the first pair on a 16-byte boundary.
    if (reinterpret_cast<uintptr_t>(out) % 8 == 0) {
        if (reinterpret_cast<uintptr_t>(out) % 16 != 0 && c < count) {
            out[c] = pairOf(c);
            ++c;
        }
        for (; c + 1 < count; c += 2) {
            const TPoint a = pairOf(c), b = pairOf(c + 1);
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + c), _mm_set_epi32(b.Y, b.X, a.Y, a.X));
        }
    }
#endif
    for (; c < count; ++c) out[c] = pairOf(c);
}

/// Makes the rows written so far visible in order before anything else is written.
inline void FinishCellRows() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

}  // namespace kestrow
