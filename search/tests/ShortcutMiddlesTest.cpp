// The prepared graph's edges as the path unpacking reads them: a shortcut's middle subgoal has
// edges up to both its ends whose steps add up to the shortcut's, and an edge with no middle is a
// straight-line path between its two cells (its diagonals and straights follow from their rows
// and columns). The middles are found once the contraction is done, from the lists it
// leaves: a shortcut left without one, or given a node whose edges do not add up to it, breaks
// one or the other.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "RandomMaps.h"
#include "SubgoalGraph.h"

namespace {

using kestrow::SubgoalGraph;

TEST(PreparedGraphEdges, ShortcutsSplitAtTheirMiddlesAndTheOthersAreStraightLines) {
    // Random walls thin and dense, on both rules, and the lattice, whose core is large; each
    // with shortcuts and edges of the graph's own in the contracted part and in the core.
    const struct {
        const char* name;
        TMapData map;
        bool four;
    } cases[] = {
        {"random 10 %, eight", searchtest::RandomWalls(160, 150, 10, 5), false},
        {"random 30 %, eight", searchtest::RandomWalls(160, 150, 30, 6), false},
        {"random 30 %, four", searchtest::RandomWalls(160, 150, 30, 7), true},
        {"lattice, eight", searchtest::Lattice(120, 120), false},
        // Large enough for the halves to be contracted apart and each half's lists kept apart.
        {"lattice, large, eight", searchtest::Lattice(240, 240), false},
    };
    for (const auto& [name, map, four] : cases) {
        SCOPED_TRACE(name);
        const std::unique_ptr<SubgoalGraph> g = SubgoalGraph::Build(map, four, 1);
        ASSERT_TRUE(g);
        ASSERT_GT(g->CoreSubgoals(), 0);
        int shortcuts[2] = {}, own[2] = {};  // outside the core, in it
        for (int32_t s = 0; s < g->Subgoals(); ++s) {
            const bool core = g->IsCore(s);
            for (const SubgoalGraph::Arc* a = g->ArcsBegin(s); a != g->ArcsEnd(s); ++a) {
                const int32_t t = int32_t(a->To()), m = g->Middle(a);
                if (m < 0) {
                    ++own[core];
                    const uint32_t dr = uint32_t(std::abs(g->SubgoalRow(t) - g->SubgoalRow(s)));
                    const uint32_t dc = uint32_t(std::abs(g->SubgoalCol(t) - g->SubgoalCol(s)));
                    ASSERT_EQ(a->Diagonals(), std::min(dr, dc)) << s << " to " << t;
                    ASSERT_EQ(a->Straights(), std::max(dr, dc) - std::min(dr, dc)) << s << " to " << t;
                    continue;
                }
                ++shortcuts[core];
                ASSERT_LT(m, std::min(s, t)) << s << " to " << t;  // contracted before both
                const SubgoalGraph::Arc* toS = g->ArcTo(m, s);
                const SubgoalGraph::Arc* toT = g->ArcTo(m, t);
                ASSERT_NE(toS, nullptr) << s << " to " << t << " through " << m;
                ASSERT_NE(toT, nullptr) << s << " to " << t << " through " << m;
                EXPECT_EQ(toS->Straights() + toT->Straights(), a->Straights()) << s << " to " << t << " through " << m;
                EXPECT_EQ(toS->Diagonals() + toT->Diagonals(), a->Diagonals()) << s << " to " << t << " through " << m;
            }
        }
        // Both kinds on both sides of the core's border.
        for (int core : {0, 1}) {
            EXPECT_GT(shortcuts[core], 0) << core;
            EXPECT_GT(own[core], 0) << core;
        }
    }
}

}  // namespace
