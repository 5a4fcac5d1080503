// The prepared search's open list: keys order as (estimate, larger cost so far first), the
// estimate read back lies a hair under the one given, and entries come out in key order
// whatever order they went in.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "KeyHeap.h"

namespace {

using kestrow::KeyHeap;

TEST(KeyHeap, KeysOrderByEstimateThenByTheLargerCost) {
    struct Case {
        double f1, g1, f2, g2;
        bool firstBefore;
    };
    const Case cases[] = {
        {1.0, 0.0, 2.0, 0.0, true},            // the smaller estimate
        {2.0, 5.0, 1.0, 0.0, false},           // whatever the costs
        {10.5, 3.0, 10.5, 4.0, false},         // a tie: the larger cost first
        {10.5, 4.0, 10.5, 3.0, true},
        {0.0, 0.0, 1e-300, 0.0, true},         // nought and the smallest
        {1e6, 1e6, 1e6 + 1e-3, 0.0, true},     // near estimates of a long path
        {100.0, 2e6, 100.0, 3e6, false},       // costs past the tie's range: equal ties
    };
    for (const Case& c : cases) {
        const uint64_t a = KeyHeap::KeyOf(c.f1, c.g1), b = KeyHeap::KeyOf(c.f2, c.g2);
        if (c.firstBefore)
            EXPECT_LT(a, b) << c.f1 << "/" << c.g1 << " against " << c.f2 << "/" << c.g2;
        else
            EXPECT_LE(b, a) << c.f1 << "/" << c.g1 << " against " << c.f2 << "/" << c.g2;
    }
    for (const double f : {0.0, 1.0, 1.4142135623730951, 733.25, 123456.789}) {
        const double back = KeyHeap::EstimateOf(KeyHeap::KeyOf(f, 7.0));
        EXPECT_LE(back, f);
        EXPECT_LE(f - back, f * 0x1p-32) << f;
    }
}

TEST(KeyHeap, PopsInKeyOrderAndKeepsEveryEntry) {
    std::mt19937 random(5);
    KeyHeap heap;
    for (int round = 0; round < 50; ++round) {
        heap.clear();
        std::vector<std::pair<uint64_t, int32_t>> expected;
        const int count = 1 + int(random() % 300);
        // Pushes and pops mixed, as a search makes them; many equal estimates.
        for (int i = 0; i < count; ++i) {
            const double f = double(random() % 50) + (random() % 2 ? 0.5 : 0.0);
            const uint64_t key = KeyHeap::KeyOf(f, double(random() % 40));
            heap.push(key, i);
            expected.push_back({key, i});
            if (random() % 3 == 0) {
                const auto e = heap.pop();
                const auto least = std::min_element(expected.begin(), expected.end());
                ASSERT_EQ(e.key, least->first);
                expected.erase(std::find(expected.begin(), expected.end(), std::pair{e.key, e.cell}));
            }
        }
        uint64_t previous = 0;
        while (!heap.empty()) {
            const auto e = heap.pop();
            ASSERT_GE(e.key, previous);
            previous = e.key;
            const auto at = std::find(expected.begin(), expected.end(), std::pair{e.key, e.cell});
            ASSERT_NE(at, expected.end());
            expected.erase(at);
        }
        EXPECT_TRUE(expected.empty());
    }
}

}  // namespace
