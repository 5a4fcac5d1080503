// The landmarks' bounds, the largest difference and the least sums, against plain loops, on counts
// across the whole 16-bit range: the saturating arithmetic must neither wrap nor lose the top
// bit, and every lane of every vector must count.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "LandmarkGap.h"

namespace {

template <int N>
void ExpectPlainLargestDifference() {
    alignas(16) uint16_t a[N] = {}, b[N] = {};
    EXPECT_EQ(kestrow::LargestGap<N>(a, b), 0u);
    // One large difference at each place, either way round, the rest small.
    for (int at = 0; at < N; ++at)
        for (const auto& [x, y] : {std::pair{65535, 0}, std::pair{0, 65535}, std::pair{40000, 1}, std::pair{7, 32769}}) {
            for (int l = 0; l < N; ++l) a[l] = b[l] = uint16_t(l);
            a[at] = uint16_t(x);
            b[at] = uint16_t(y);
            EXPECT_EQ(kestrow::LargestGap<N>(a, b), uint32_t(std::abs(x - y))) << N << " counts, place " << at;
        }
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        const int top = round % 2 == 0 ? 65536 : 600;  // wide, and near neighbours
        uint32_t plain = 0;
        for (int l = 0; l < N; ++l) {
            a[l] = uint16_t(random() % top);
            b[l] = uint16_t(random() % top);
            plain = std::max(plain, uint32_t(std::abs(int32_t(a[l]) - int32_t(b[l]))));
        }
        ASSERT_EQ(kestrow::LargestGap<N>(a, b), plain) << N << " counts, round " << round;
    }
}

template <int N>
void ExpectPlainLeastSum() {
    alignas(16) uint16_t a[N], b[N];
    for (int l = 0; l < N; ++l) a[l] = b[l] = 40000;
    EXPECT_EQ(kestrow::LeastSum<N>(a, b), 65535u);  // every sum saturated
    // One small sum at each place, the rest saturated.
    for (int at = 0; at < N; ++at) {
        for (int l = 0; l < N; ++l) a[l] = b[l] = uint16_t(40000 + l);
        a[at] = 5;
        b[at] = 65533;
        EXPECT_EQ(kestrow::LeastSum<N>(a, b), 65535u) << N << " counts, place " << at;
        b[at] = 7;
        EXPECT_EQ(kestrow::LeastSum<N>(a, b), 12u) << N << " counts, place " << at;
    }
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        const int top = round % 2 == 0 ? 65536 : 40000;
        uint32_t plain = 65535;
        for (int l = 0; l < N; ++l) {
            a[l] = uint16_t(random() % top);
            b[l] = uint16_t(random() % top);
            plain = std::min(plain, uint32_t(a[l]) + b[l]);
        }
        ASSERT_EQ(kestrow::LeastSum<N>(a, b), plain) << N << " counts, round " << round;
    }
}

template <int N>
void ExpectPlainLowerToSum() {
    std::mt19937 random(13);
    for (int round = 0; round < 500; ++round) {
        const int top = round % 2 == 0 ? 65536 : 40000;
        alignas(16) uint16_t least[N], a[N];
        uint16_t plain[N];
        for (int l = 0; l < N; ++l) least[l] = plain[l] = uint16_t(random() % 65536);
        // A few sums in turn, the added count now nought, now wide, now saturating every lane.
        for (const uint32_t add : {0u, uint32_t(random() % 65536), 65535u, uint32_t(random() % 300)}) {
            for (int l = 0; l < N; ++l) {
                a[l] = uint16_t(random() % top);
                plain[l] = uint16_t(std::min({uint32_t(plain[l]), uint32_t(a[l]) + add, 65535u}));
            }
            kestrow::LowerToSum<N>(least, a, uint16_t(add));
            for (int l = 0; l < N; ++l) ASSERT_EQ(least[l], plain[l]) << N << " counts, round " << round << ", place " << l;
        }
    }
}

TEST(LandmarkGap, IsThePlainLargestDifferenceAtEveryPlaceAndSize) {
    ExpectPlainLargestDifference<8>();
    ExpectPlainLargestDifference<16>();
    ExpectPlainLargestDifference<24>();
}

TEST(LandmarkGap, LeastSumIsThePlainLeastSaturatedSum) {
    ExpectPlainLeastSum<8>();
    ExpectPlainLeastSum<24>();
}

TEST(LandmarkGap, LowerToSumKeepsThePlainLeastSaturatedSums) {
    ExpectPlainLowerToSum<8>();
    ExpectPlainLowerToSum<24>();
}

}  // namespace
