// The move A*'s open list: the insertion rules on small lists, and its blocked layout against
// the rules applied to one plain array, with tiny blocks so that every split, new front block and
// emptied last block happens many times.

#include "SortedOpenList.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct Node {
    int32_t Id;
    int32_t F;
};

// The insertion rules applied literally to a plain array.
struct ArrayList {
    std::vector<Node> v;
    void Insert(Node n) {
        const int32_t f = n.F;
        if (v.empty()) { v.push_back(n); return; }
        if (f >= v.front().F) { v.insert(v.begin(), n); return; }
        if (f <= v.back().F) { v.push_back(n); return; }
        size_t lo = 0, hi = v.size() - 1;
        do {
            size_t mid = (lo + hi) / 2;
            if (f < v[mid].F) lo = mid;
            else if (f > v[mid].F) hi = mid;
            else { v.insert(v.begin() + mid, n); return; }
        } while (hi - lo > 1);
        v.insert(v.begin() + hi, n);
    }
    Node TakeLast() { Node n = v.back(); v.pop_back(); return n; }
};

std::vector<int32_t> Fs(const kestrow::SortedOpenList<Node>& list) {
    std::vector<int32_t> out;
    for (size_t i = 0; i < list.size(); ++i) out.push_back(list[i].F);
    return out;
}

TEST(SortedOpenList, PlacesNodesByTheInsertionRules) {
    struct Case { int32_t f; std::vector<int32_t> expected; int32_t at; };
    const Case cases[] = {
        {5, {10, 8, 6, 5, 4}, 3},   // between 6 and 4
        {6, {10, 8, 6, 6, 4}, 2},   // in front of the equal 6
        {10, {10, 10, 8, 6, 4}, 0}, // the largest goes first
        {12, {12, 10, 8, 6, 4}, 0},
        {4, {10, 8, 6, 4, 4}, 4},   // the smallest goes last
        {1, {10, 8, 6, 4, 1}, 4},
    };
    for (const Case& c : cases) {
        kestrow::SortedOpenList<Node> list;
        for (int32_t f : {10, 4}) list.Insert({0, f});
        list.Insert({0, 8});
        list.Insert({0, 6});
        ASSERT_EQ(Fs(list), (std::vector<int32_t>{10, 8, 6, 4}));
        list.Insert({99, c.f});
        EXPECT_EQ(Fs(list), c.expected) << "f = " << c.f;
        EXPECT_EQ(list[c.at].Id, 99) << "f = " << c.f;
    }
}

TEST(SortedOpenList, EqualFTieOrder) {
    kestrow::SortedOpenList<Node> list;
    list.Insert({1, 5});
    EXPECT_EQ(list.size(), 1u);
    list.Insert({2, 5});  // all equal: to the front, taken after the first (FIFO)
    list.Insert({3, 7});
    list.Insert({4, 5});  // equal to the smallest with a larger present: taken next (LIFO)
    EXPECT_EQ(list.TakeLast().Id, 4);
    EXPECT_EQ(list.TakeLast().Id, 1);
    EXPECT_EQ(list.TakeLast().Id, 2);
    EXPECT_EQ(list.TakeLast().Id, 3);
    EXPECT_TRUE(list.empty());
}

TEST(SortedOpenList, MatchesThePlainArrayOnRandomWork) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        const int32_t spread = 1 + int32_t(seed % 9);
        kestrow::SortedOpenList<Node> list;
        ArrayList reference;
        int32_t id = 0;
        for (int step = 0; step < 3000; ++step) {
            if (!reference.v.empty() && rng() % 3 == 0) {
                ASSERT_EQ(list.TakeLast().Id, reference.TakeLast().Id) << "seed " << seed;
            } else {
                Node n{id++, int32_t(rng() % spread)};
                list.Insert(n);
                reference.Insert(n);
            }
            ASSERT_EQ(list.size(), reference.v.size());
        }
        for (size_t i = 0; i < list.size(); ++i) ASSERT_EQ(list[i].Id, reference.v[i].Id) << "seed " << seed;
    }
}

// The insertion rules applied literally to a plain array.
void PlainInsert(std::vector<Node>& v, Node n) {
    if (v.empty()) return v.push_back(n);
    if (n.F >= v.front().F) return void(v.insert(v.begin(), n));
    if (n.F <= v.back().F) return v.push_back(n);
    size_t lo = 0, hi = v.size() - 1;
    do {
        const size_t mid = (lo + hi) / 2;
        if (n.F < v[mid].F) lo = mid;
        else if (n.F > v[mid].F) hi = mid;
        else return void(v.insert(v.begin() + ptrdiff_t(mid), n));
    } while (hi - lo > 1);
    v.insert(v.begin() + ptrdiff_t(hi), n);
}

template <size_t BlockSize>
void CheckAgainstPlainArray(uint32_t seed, int32_t drift) {
    std::mt19937 rng(seed);
    const int32_t spread = 1 + int32_t(seed % 40);
    const uint32_t takeOneIn = 2 + seed % 4;  // lists that grow at different speeds
    kestrow::SortedOpenList<Node, BlockSize> list;
    std::vector<Node> plain;
    int32_t id = 0;
    for (int step = 0; step < 4000; ++step) {
        if (!plain.empty() && rng() % takeOneIn == 0) {
            ASSERT_EQ(list.TakeLast().Id, plain.back().Id) << "seed " << seed << " step " << step;
            plain.pop_back();
        } else {
            // A drifting base: rising, as the smallest F of a search does, the list grows at its
            // front; falling, at its back.
            const Node n{id++, drift * step / 200 + int32_t(rng() % spread)};
            list.Insert(n);
            PlainInsert(plain, n);
        }
        ASSERT_EQ(list.size(), plain.size());
    }
    for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(list[i].Id, plain[i].Id) << "seed " << seed;
    while (!plain.empty()) {
        ASSERT_EQ(list.TakeLast().Id, plain.back().Id);
        plain.pop_back();
    }
    EXPECT_TRUE(list.empty());
}

TEST(OpenListBlocks, GiveThePlainArrayOrder) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        for (const int32_t drift : {1, -1}) {
            CheckAgainstPlainArray<4>(seed, drift);
            CheckAgainstPlainArray<16>(seed, drift);
        }
    }
}

// A list built wholly at its back (falling F), then filled in the middle: no front insertion
// or split has yet set the block counts right again.
TEST(OpenListBlocks, GrowingAtTheBackThenInTheMiddle) {
    kestrow::SortedOpenList<Node, 4> list;
    std::vector<Node> plain;
    int32_t id = 0;
    for (int32_t f = 100; f >= 60; --f) {
        list.Insert({id, f});
        PlainInsert(plain, {id++, f});
    }
    for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(list[i].Id, plain[i].Id) << "at " << i;
    for (const int32_t f : {80, 95, 61, 70, 70, 99, 62}) {
        list.Insert({id, f});
        PlainInsert(plain, {id++, f});
        for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(list[i].Id, plain[i].Id) << "after " << f << " at " << i;
    }
}

}  // namespace
