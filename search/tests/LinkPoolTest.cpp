// The edge pool of the hierarchy's build against a vector per node: random pushes and
// erasures that force lists to move and holes to close, then widening, compaction and
// renumbering, each checked list by list.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "LinkPool.h"

using kestrow::LinkPool;
using kestrow::StepLink;

namespace {

using Model = std::vector<std::vector<StepLink>>;

bool Same(const StepLink& a, const StepLink& b) {
    return a.to == b.to && a.middle == b.middle && a.straights == b.straights && a.diagonals == b.diagonals;
}

void ExpectSame(const LinkPool& pool, const Model& model) {
    ASSERT_EQ(pool.Nodes(), model.size());
    for (uint32_t v = 0; v < pool.Nodes(); ++v) {
        ASSERT_EQ(pool.Size(v), model[v].size()) << "node " << v;
        for (uint32_t i = 0; i < pool.Size(v); ++i) EXPECT_TRUE(Same(pool.begin(v)[i], model[v][i])) << "node " << v << " edge " << i;
    }
}

TEST(LinkPool, KeepsEveryListThroughMovesHolesWideningCompactionAndRenumbering) {
    constexpr uint32_t kNodes = 300;
    std::mt19937 rng(31);
    std::vector<uint32_t> room(kNodes);
    for (uint32_t& r : room) r = rng() % 4;  // some lists start with no room at all
    LinkPool pool(room);
    Model model(kNodes);
    const auto link = [&] { return StepLink{uint32_t(rng() % kNodes), int32_t(rng() % 5) - 1, uint32_t(rng() % 100), uint32_t(rng() % 100)}; };
    // Every node filled to its room in order: what Widen expects to find.
    for (uint32_t v = 0; v < kNodes; ++v)
        for (uint32_t i = 0; i < room[v]; ++i) {
            model[v].push_back(link());
            pool.Push(v, model[v].back());
        }
    std::vector<uint32_t> wider(kNodes);
    for (uint32_t v = 0; v < kNodes; ++v) wider[v] = room[v] + rng() % 3;
    pool.Widen(wider);
    ExpectSame(pool, model);

    for (int step = 0; step < 20000; ++step) {
        const uint32_t v = rng() % kNodes;
        const uint32_t what = rng() % 10;
        if (what < 7 || model[v].empty()) {
            model[v].push_back(link());
            pool.Push(v, model[v].back());
        } else {
            const size_t at = rng() % model[v].size();
            model[v][at] = model[v].back();
            model[v].pop_back();
            pool.Erase(v, pool.begin(v) + at);
        }
    }
    ExpectSame(pool, model);
    pool.Compact();
    ExpectSame(pool, model);

    std::vector<uint32_t> number(kNodes);
    for (uint32_t v = 0; v < kNodes; ++v) number[v] = kNodes - 1 - v;
    std::shuffle(number.begin(), number.end(), rng);
    pool.Renumber(number);
    Model renumbered(kNodes);
    for (uint32_t v = 0; v < kNodes; ++v) {
        for (StepLink l : model[v]) {
            l.to = number[l.to];
            if (l.middle >= 0) l.middle = int32_t(number[l.middle]);
            renumbered[number[v]].push_back(l);
        }
    }
    ExpectSame(pool, renumbered);
}

}  // namespace
