// The scan for the subgoals a cell reaches directly: the step counts it gives the prepared
// search in place of the two cells' rows and columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "Directions.h"
#include "RandomMaps.h"
#include "SubgoalGraph.h"

namespace {

using kestrow::SubgoalGraph;

TEST(DirectReachScan, GivesEachSubgoalTheCountsOfItsStraightLinePath) {
    // Every free cell of two random maps: the subgoals reported with counts are those reported
    // without, and each one's counts are its distance's diagonals (the smaller difference of
    // rows and columns) and straights (the larger less the smaller).
    for (const uint32_t percent : {15u, 35u}) {
        const TMapData map = searchtest::RandomWalls(60, 45, percent, percent);
        const std::unique_ptr<SubgoalGraph> g = SubgoalGraph::Build(map, false);
        ASSERT_TRUE(g);
        int32_t reports = 0;
        for (int32_t row = 0; row < g->Height(); ++row)
            for (int32_t col = 0; col < g->Width(); ++col) {
                const int32_t from = g->Cell(row, col);
                if (!g->IsOpen(from)) continue;
                std::vector<int32_t> plain, counted;
                kestrow::ScanDirectReach(*g, from, [&](int32_t cell) { plain.push_back(cell); });
                kestrow::ScanDirectReach(*g, from, [&](int32_t cell, int32_t diagonals, int32_t straights) {
                    counted.push_back(cell);
                    const int32_t dr = std::abs(g->Row(cell) - row), dc = std::abs(g->Col(cell) - col);
                    EXPECT_EQ(std::tie(diagonals, straights), std::make_tuple(std::min(dr, dc), std::max(dr, dc) - std::min(dr, dc)))
                        << "from " << row << "," << col << " to " << g->Row(cell) << "," << g->Col(cell);
                });
                EXPECT_EQ(plain, counted);
                reports += int32_t(counted.size());
            }
        EXPECT_GT(reports, 1000) << percent;
    }
}

TEST(DirectReachScan, ClearanceTellsItsLengthAndWhetherASubgoalEndsIt) {
    // Every cell and straight direction, walked cell by cell: the clearance is the free cells
    // passed before a wall or a subgoal, and kEndsAtSubgoal is set exactly when a subgoal
    // stops the run (never for a wall or the map's edge).
    for (const uint32_t percent : {5u, 30u}) {
        const TMapData map = searchtest::RandomWalls(70, 40, percent, percent + 1);
        const std::unique_ptr<SubgoalGraph> g = SubgoalGraph::Build(map, true);
        ASSERT_TRUE(g);
        int32_t atSubgoal = 0;
        for (int32_t row = 0; row < g->Height(); ++row)
            for (int32_t col = 0; col < g->Width(); ++col)
                for (int c = 0; c < 4; ++c) {
                    const int32_t from = g->Cell(row, col);
                    int32_t length = 0, cell = from + g->Offset(c);
                    for (; g->IsOpen(cell) && !g->IsSubgoal(cell); cell += g->Offset(c)) ++length;
                    const int32_t expected = length | (g->IsSubgoal(cell) ? SubgoalGraph::kEndsAtSubgoal : 0);
                    EXPECT_EQ(g->ClearanceAndEnd(from, c), expected) << row << "," << col << " by " << c;
                    EXPECT_EQ(g->Clearance(from, c), length);
                    atSubgoal += g->IsSubgoal(cell);
                }
        EXPECT_GT(atSubgoal, 100) << percent;
    }
}

}  // namespace
