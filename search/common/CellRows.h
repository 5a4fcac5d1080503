#pragma once
// Writing the rows of the result record's Cells, the largest write of a search (8 MB on a
// 1000 x 1000 map), written whole and read only later by the window. On long rows, stores that
// bypass the cache skip reading each line in before writing it, which halves the memory
// traffic; on short rows they gain nothing, and a row of them is written through the cache.

#include <bit>
#include <cstdint>

#include "GraphSearch.h"

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#define KESTROW_STREAM_CELL_ROWS 1
#endif

namespace kestrow {

/// Rows from this many cells on are written with streaming stores.
inline constexpr int32_t kStreamedRowCells = 512;

/// out[c] := pairOf(c) for 0 <= c < count.
template <class PairOf>
void WriteCellRow(TPoint* out, int32_t count, PairOf pairOf) {
    int32_t c = 0;
#if KESTROW_STREAM_CELL_ROWS
    if (count >= kStreamedRowCells && reinterpret_cast<uintptr_t>(out) % 8 == 0) {
        // Every pair of the row streamed: an ordinary store into a line that is being streamed
        // would force the line out half written. One pair alone at either end (an odd width, a
        // row that starts between two 16-byte boundaries) goes as an 8-byte streaming store.
        const auto streamOne = [&](int32_t i) {
            _mm_stream_si64(reinterpret_cast<long long*>(out + i), std::bit_cast<long long>(pairOf(i)));
        };
        if (reinterpret_cast<uintptr_t>(out) % 16 != 0) streamOne(c++);
        for (; c + 1 < count; c += 2) {
            const TPoint a = pairOf(c), b = pairOf(c + 1);
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + c), _mm_set_epi32(b.Y, b.X, a.Y, a.X));
        }
        if (c < count) streamOne(c);
        return;
    }
#endif
    for (; c < count; ++c) out[c] = pairOf(c);
}

/// Makes the rows written so far visible in order before anything else is written.
inline void FinishCellRows() {
#if KESTROW_STREAM_CELL_ROWS
    _mm_sfence();
#endif
}

}  // namespace kestrow
