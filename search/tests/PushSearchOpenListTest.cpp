// The push A*'s open list, a two-level bucket queue, against a plain list that takes the
// smallest pair and, among equal pairs, the newest value. The work mimics a search: a start
// pair, every new pair at or above the pair last taken, first keys that jump ahead by varying amounts (as the
// moves of a long walk do) and second keys spread below and above the others of their level.

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <vector>

#include "PairBucketQueue.h"

namespace {

struct Entry {
    int32_t first, second, id;
};

// The order spelt out: smallest (first, second), the last pushed among equals.
class PlainPairList {
public:
    void Push(Entry e) { entries_.push_back(e); }
    bool Empty() const { return entries_.empty(); }
    Entry Pop() {
        size_t best = 0;
        for (size_t i = 1; i < entries_.size(); ++i) {
            const Entry &a = entries_[i], &b = entries_[best];
            if (a.first < b.first || (a.first == b.first && a.second <= b.second)) best = i;
        }
        const Entry e = entries_[best];
        entries_.erase(entries_.begin() + std::ptrdiff_t(best));
        return e;
    }

private:
    std::vector<Entry> entries_;
};

TEST(PairBucketQueue, TakesTheSmallestPairAndTheNewestAmongEquals) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        const int32_t jump = 1 + int32_t(seed % 7);     // how far ahead a first key may lie
        const int32_t spread = 1 + int32_t(seed % 13);  // how far the second keys scatter
        kestrow::PairBucketQueue<int32_t> queue;
        PlainPairList plain;
        int32_t id = 0, lastFirst = 0, lastSecond = 0;
        const auto push = [&] {
            // Never below the pair last taken.
            const int32_t first = lastFirst + int32_t(rng() % uint32_t(jump + 1));
            const int32_t low = first == lastFirst ? lastSecond : lastSecond - spread;
            const Entry e{first, low + int32_t(rng() % uint32_t(2 * spread + 1)), id++};
            queue.Push(e.first, e.second, e.id);
            plain.Push(e);
        };
        push();  // the start: every later pair at or above it
        for (int step = 0; step < 3000 && !plain.Empty(); ++step) {
            const Entry expected = plain.Pop();
            int32_t first = 0, second = 0;
            ASSERT_EQ(queue.Pop(first, second), expected.id) << "seed " << seed << " step " << step;
            ASSERT_EQ(first, expected.first);
            ASSERT_EQ(second, expected.second);
            lastFirst = first;
            lastSecond = second;
            for (uint32_t n = rng() % 4; n > 0; --n) push();
            ASSERT_EQ(queue.size(), size_t(id) - size_t(step) - 1);
        }
    }
}

// A pair below the one last taken (which a consistent estimate never gives) is filed under the
// pair last taken, and so comes out next.
TEST(PairBucketQueue, FilesAPairBelowTheLastTakenUnderIt) {
    kestrow::PairBucketQueue<int32_t> queue;
    queue.Push(5, 9, 1);
    queue.Push(7, 3, 2);
    int32_t first = 0, second = 0;
    EXPECT_EQ(queue.Pop(first, second), 1);
    queue.Push(4, 2, 3);
    queue.Push(5, 8, 4);
    EXPECT_EQ(queue.Pop(first, second), 4);  // the newest at (5, 9)
    EXPECT_EQ(queue.Pop(first, second), 3);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 9);
    EXPECT_EQ(queue.Pop(first, second), 2);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 3);
    EXPECT_TRUE(queue.empty());
}

}  // namespace
