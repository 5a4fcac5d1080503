// The edge pool of the hierarchy's build against a vector per node: lists taken over as laid
// out, widened in place, given middles, then random pushes, replacements, erasures and released lists that
// force lists to move and holes to close, each step checked list by list at the end; then the
// pool split in two and both changed apart; edges erased in place and a pool drained.

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "LinkPool.h"

using kestrow::LinkPool;
using kestrow::ReallocArray;
using kestrow::StepLink;

namespace {

using Model = std::vector<std::vector<std::pair<StepLink, int32_t>>>;  // (edge, middle) per node

// The pool's nodes, [Base(), Base() + Nodes()), against the model's.
void ExpectSame(const LinkPool& pool, const Model& model) {
    ASSERT_LE(pool.Base() + pool.Nodes(), model.size());
    for (uint32_t v = pool.Base(); v < pool.Base() + pool.Nodes(); ++v) {
        ASSERT_EQ(pool.Size(v), model[v].size()) << "node " << v;
        for (uint32_t i = 0; i < pool.Size(v); ++i) {
            EXPECT_EQ(pool.begin(v)[i], model[v][i].first) << "node " << v << " edge " << i;
            if (pool.HasMiddles()) EXPECT_EQ(pool.Middles(v)[i], model[v][i].second) << "node " << v << " edge " << i;
        }
    }
}

TEST(LinkPool, PacksTheLargestCounts) {
    const StepLink l(StepLink::kMostNodes - 1, StepLink::kMostSteps, StepLink::kMostSteps);
    EXPECT_EQ(l.To(), StepLink::kMostNodes - 1);
    EXPECT_EQ(l.Straights(), StepLink::kMostSteps);
    EXPECT_EQ(l.Diagonals(), StepLink::kMostSteps);
    StepLink moved = l;
    moved.SetTo(7);
    EXPECT_EQ(moved.To(), 7u);
    EXPECT_EQ(moved.Straights(), StepLink::kMostSteps);
    EXPECT_FALSE(StepLink::Joins(l, StepLink(0, 1, 0)));
    EXPECT_TRUE(StepLink::Joins(StepLink(0, 5, 9), StepLink(1, 7, 3)));
}

TEST(LinkPool, KeepsEveryListThroughWideningMovesHolesAndReleases) {
    constexpr uint32_t kNodes = 300;
    std::mt19937 rng(31);
    const auto link = [&] { return StepLink(rng() % kNodes, rng() % 100, rng() % 100); };
    Model model(kNodes);
    std::vector<uint32_t> first{0};
    ReallocArray<StepLink> laid;
    laid.Resize(kNodes * 3);
    for (uint32_t v = 0; v < kNodes; ++v) {
        const uint32_t size = rng() % 4;  // some lists start empty
        for (uint32_t i = 0; i < size; ++i) {
            model[v].push_back({link(), -1});
            laid[first.back() + i] = model[v].back().first;
        }
        first.push_back(first.back() + size);
    }
    LinkPool pool(std::move(laid), first);
    ExpectSame(pool, model);
    std::vector<uint32_t> wider(kNodes);
    for (uint32_t v = 0; v < kNodes; ++v) wider[v] = uint32_t(model[v].size()) + rng() % 3;
    pool.Widen(wider);
    ExpectSame(pool, model);
    EXPECT_FALSE(pool.HasMiddles());
    pool.AddMiddles();
    ASSERT_TRUE(pool.HasMiddles());
    ExpectSame(pool, model);

    // Random steps on the nodes [from, to), which `lists` holds.
    const auto change = [&](LinkPool& lists, uint32_t from, uint32_t to, int steps) {
        for (int step = 0; step < steps; ++step) {
            const uint32_t v = from + rng() % (to - from);
            const uint32_t what = rng() % 100;
            const int32_t middle = int32_t(rng() % 5) - 1;
            if (what < 65 || model[v].empty()) {
                model[v].push_back({link(), middle});
                lists.Push(v, model[v].back().first, middle);
            } else if (what < 80) {
                const size_t at = rng() % model[v].size();
                model[v][at] = {link(), middle};
                lists.Replace(lists.begin(v) + at, model[v][at].first, middle);
            } else if (what < 98) {
                const size_t at = rng() % model[v].size();
                model[v][at] = model[v].back();
                model[v].pop_back();
                lists.Erase(v, lists.begin(v) + at);
            } else {
                model[v].clear();
                lists.Release(v);
                lists.Trim();
            }
        }
    };
    change(pool, 0, kNodes, 20000);
    ExpectSame(pool, model);

    LinkPool tail = pool.SplitOff(120);
    EXPECT_EQ(pool.Base(), 0u);
    EXPECT_EQ(pool.Nodes(), 120u);
    EXPECT_EQ(tail.Base(), 120u);
    EXPECT_EQ(tail.Nodes(), kNodes - 120);
    ExpectSame(pool, model);
    ExpectSame(tail, model);
    change(tail, 120, kNodes, 10000);
    change(pool, 0, 120, 10000);
    ExpectSame(pool, model);
    ExpectSame(tail, model);
    for (uint32_t v = 0; v < 120; v += 2) {
        model[v].clear();
        pool.Release(v);
        pool.Trim();
    }
    ExpectSame(pool, model);

    // Edges erased in place keep the others' order; a drained pool hands each list over once.
    for (uint32_t v = 120; v < kNodes; ++v) {
        const std::vector<std::pair<StepLink, int32_t>> was = model[v];
        model[v].clear();
        for (const auto& edge : was)
            if (edge.first.Straights() % 3 != 0) model[v].push_back(edge);
        tail.EraseIf(v, [&](uint32_t i) { return tail.begin(v)[i].Straights() % 3 == 0; });
    }
    ExpectSame(tail, model);
    tail.Compact();
    Model drained(kNodes);
    std::vector<int> handed(kNodes, 0);
    tail.Drain([&](uint32_t v, const StepLink* links, const int32_t* middles, uint32_t size) {
        ++handed[v];
        for (uint32_t i = 0; i < size; ++i) drained[v].push_back({links[i], middles[i]});
    });
    EXPECT_EQ(tail.Nodes(), 0u);
    for (uint32_t v = 120; v < kNodes; ++v) {
        EXPECT_EQ(handed[v], model[v].empty() ? 0 : 1) << "node " << v;
        EXPECT_EQ(drained[v], model[v]) << "node " << v;
    }
}

}  // namespace
