#pragma once
// The largest of N differences |a[l] - b[l]| of 16-bit counts: the landmarks' bound, asked
// for every core subgoal a search reaches; and the least sums, for the bound from above and for
// the end's own distances from the landmarks. On SSE2 in a few instructions (saturating subtraction
// both ways gives the difference, a halving shuffle the largest), where the plain loop, each
// count converted to a float, took a third of the time of reaching a subgoal.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kestrow {

/// Both arrays hold N counts, N a multiple of 8, and lie on 16-byte boundaries.
template <int N>
uint32_t LargestGap(const uint16_t* a, const uint16_t* b) {
    static_assert(N > 0 && N % 8 == 0);
#if defined(__SSE2__)
    const __m128i* va = reinterpret_cast<const __m128i*>(a);
    const __m128i* vb = reinterpret_cast<const __m128i*>(b);
    // Unsigned largest of x and y as y + (x - y, saturated at 0): SSE2 has no unsigned max.
    const auto larger = [](__m128i x, __m128i y) { return _mm_add_epi16(y, _mm_subs_epu16(x, y)); };
    __m128i m = _mm_setzero_si128();
    for (int i = 0; i < N / 8; ++i) {
        const __m128i x = _mm_load_si128(va + i), y = _mm_load_si128(vb + i);
        m = larger(_mm_or_si128(_mm_subs_epu16(x, y), _mm_subs_epu16(y, x)), m);
    }
    m = larger(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(1, 0, 3, 2)));
    m = larger(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(2, 3, 0, 1)));
    m = larger(m, _mm_srli_epi32(m, 16));
    return uint32_t(_mm_extract_epi16(m, 0));
#else
    uint32_t largest = 0;
    for (int l = 0; l < N; ++l) {
        const uint32_t gap = a[l] > b[l] ? uint32_t(a[l] - b[l]) : uint32_t(b[l] - a[l]);
        largest = gap > largest ? gap : largest;
    }
    return largest;
#endif
}

/// The least of N sums a[l] + b[l], each saturated at 65535.
template <int N>
uint32_t LeastSum(const uint16_t* a, const uint16_t* b) {
    static_assert(N > 0 && N % 8 == 0);
#if defined(__SSE2__)
    const __m128i* va = reinterpret_cast<const __m128i*>(a);
    const __m128i* vb = reinterpret_cast<const __m128i*>(b);
    // Unsigned least of x and y as x - (x - y, saturated at 0).
    const auto smaller = [](__m128i x, __m128i y) { return _mm_sub_epi16(x, _mm_subs_epu16(x, y)); };
    __m128i m = _mm_set1_epi16(-1);
    for (int i = 0; i < N / 8; ++i) m = smaller(m, _mm_adds_epu16(_mm_load_si128(va + i), _mm_load_si128(vb + i)));
    m = smaller(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(1, 0, 3, 2)));
    m = smaller(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(2, 3, 0, 1)));
    m = smaller(m, _mm_or_si128(_mm_srli_epi32(m, 16), _mm_slli_epi32(m, 16)));
    return uint32_t(_mm_extract_epi16(m, 0));
#else
    uint32_t least = 65535;
    for (int l = 0; l < N; ++l) {
        const uint32_t sum = uint32_t(a[l]) + uint32_t(b[l]);
        least = sum < least ? sum : least;
    }
    return least;
#endif
}

/// least[l] := the smaller of least[l] and a[l] + add (saturated at 65535), for N counts. Both
/// arrays hold N counts, N a multiple of 8, and lie on 16-byte boundaries.
template <int N>
void LowerToSum(uint16_t* least, const uint16_t* a, uint16_t add) {
    static_assert(N > 0 && N % 8 == 0);
#if defined(__SSE2__)
    __m128i* vl = reinterpret_cast<__m128i*>(least);
    const __m128i* va = reinterpret_cast<const __m128i*>(a);
    const __m128i plus = _mm_set1_epi16(int16_t(add));
    for (int i = 0; i < N / 8; ++i) {
        const __m128i x = _mm_load_si128(vl + i), y = _mm_adds_epu16(_mm_load_si128(va + i), plus);
        _mm_store_si128(vl + i, _mm_sub_epi16(x, _mm_subs_epu16(x, y)));
    }
#else
    for (int l = 0; l < N; ++l) {
        const uint32_t sum = uint32_t(a[l]) + add;
        if (sum < least[l]) least[l] = uint16_t(sum);
    }
#endif
}

}  // namespace kestrow
