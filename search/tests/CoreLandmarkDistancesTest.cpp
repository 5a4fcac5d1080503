// The core's landmark distances against a plain Dijkstra over the core's edges. The landmarks'
// searches keep a ring of buckets a unit of cost wide, so an edge longer than a turn of the
// ring queues its end into a bucket it waits in for a turn; the open map's core edges run the
// width of the map, several turns long, and a subgoal settled on the wrong turn reads dearer.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <queue>
#include <utility>
#include <vector>

#include "RandomMaps.h"
#include "SubgoalGraph.h"

namespace {

using kestrow::SubgoalGraph;

// The distances over the core's edges from core subgoal `from` (by place in the core).
std::vector<double> CoreDistances(const SubgoalGraph& g, int32_t from) {
    const int32_t first = g.Subgoals() - g.CoreSubgoals();
    std::vector<double> distance(size_t(g.CoreSubgoals()), std::numeric_limits<double>::infinity());
    using Entry = std::pair<double, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    distance[size_t(from)] = 0;
    open.push({0, from});
    while (!open.empty()) {
        const auto [d, v] = open.top();
        open.pop();
        if (d > distance[size_t(v)]) continue;
        for (const SubgoalGraph::Arc* a = g.ArcsBegin(first + v); a != g.ArcsEnd(first + v); ++a) {
            const int32_t to = int32_t(a->To()) - first;
            if (d + g.Cost(*a) < distance[size_t(to)]) {
                distance[size_t(to)] = d + g.Cost(*a);
                open.push({distance[size_t(to)], to});
            }
        }
    }
    return distance;
}

// Open ground with a single-cell wall every `gap` cells: few subgoals, all in sight of many,
// so the core keeps edges hundreds of steps long.
TMapData SparseWalls(int32_t side, int32_t gap) {
    TMapData map = searchtest::RandomWalls(side, side, 0, 1);
    for (int32_t r = gap / 2; r < side; r += gap)
        for (int32_t c = gap / 2; c < side; c += gap) map.Map[size_t(r)][size_t(c)] = 0;
    return map;
}

TEST(CoreLandmarks, DistancesAreTheCoresOwnRoundedDown) {
    const struct {
        const char* name;
        TMapData map;
        bool four;
    } cases[] = {
        {"sparse walls, eight", SparseWalls(900, 150), false},
        {"sparse walls, four", SparseWalls(900, 150), true},
        {"random 10 %, eight", searchtest::RandomWalls(300, 300, 10, 3), false},
    };
    for (const auto& [name, map, four] : cases) {
        SCOPED_TRACE(name);
        const std::unique_ptr<SubgoalGraph> g = SubgoalGraph::Build(map, four, 2);
        ASSERT_TRUE(g);
        const int32_t core = g->CoreSubgoals(), first = g->Subgoals() - core;
        ASSERT_GT(core, 1);
        double longest = 0;
        for (int32_t v = first; v < g->Subgoals(); ++v)
            for (const SubgoalGraph::Arc* a = g->ArcsBegin(v); a != g->ArcsEnd(v); ++a) longest = std::max(longest, g->Cost(*a));
        if (name[0] == 's') {
            ASSERT_GT(longest, 600) << "the core's edges should span turns of the ring";
        }
        const double unit = g->LandmarkUnit();
        int measured = 0;
        for (int l = 0; l < g->Landmarks(); ++l) {
            // The landmark is the one subgoal at nought: a step is many units.
            int32_t landmark = -1;
            for (int32_t v = 0; v < core; ++v)
                if (g->CoreLineOf(first + v).fromLandmark[l] == 0) landmark = v;
            if (landmark < 0) continue;  // a place no landmark was measured for
            ++measured;
            const std::vector<double> exact = CoreDistances(*g, landmark);
            for (int32_t v = 0; v < core; ++v) {
                const uint16_t kept = g->CoreLineOf(first + v).fromLandmark[l];
                if (exact[size_t(v)] == std::numeric_limits<double>::infinity()) {
                    ASSERT_EQ(kept, SubgoalGraph::kUnreached) << "landmark " << l << ", subgoal " << v;
                    continue;
                }
                // Never above the distance, and less than 1.125 units under it.
                ASSERT_LE(double(kept) * unit, exact[size_t(v)] * (1 + 1e-12)) << "landmark " << l << ", subgoal " << v;
                ASSERT_GT(double(kept) + 1.125, exact[size_t(v)] / unit) << "landmark " << l << ", subgoal " << v;
            }
        }
        EXPECT_GE(measured, 4);
    }
}

}  // namespace
