// The prepared search against the plain reference Dijkstra: one preparation per map, many
// searches on it, under both rules it takes.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GraphSearch.h"
#include "GridReference.h"
#include "RandomMaps.h"
#include "TestMaps.h"

using searchtest::MapFromPicture;
using searchtest::ResultFor;

namespace {

constexpr TGridSearchOptions kEightRule{TNeighbourhood::Eight, TStepCost::Octile, TEstimate::Octile, 1};
constexpr TGridSearchOptions kFourRule{TNeighbourhood::Four, TStepCost::Unit, TEstimate::Manhattan, 1};
constexpr TPoint kUntouched{77, 77};

const TGridSearchOptions& RuleOf(TNeighbourhood n) { return n == TNeighbourhood::Four ? kFourRule : kEightRule; }

bool SameCost(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, b); }

TPreparedGrid Prepared(const TMapData& map, TNeighbourhood n) {
    std::optional<TPreparedGrid> grid = TPreparedGrid::Prepare(map, n);
    EXPECT_TRUE(grid.has_value());
    return *grid;
}

// One search checked against the reference costs from its start: found exactly when a path
// exists, the cheapest cost, a path that replays under the rule to that cost, and marks on the
// path's cells only, each its cost from the start rounded up.
void ExpectExact(const TPreparedGrid& grid, const TMapData& map, TNeighbourhood n) {
    const TGridSearchOptions& rule = RuleOf(n);
    const std::vector<double> costs = searchtest::ReferenceCosts(map, rule);
    const double optimum = costs[size_t(map.TargetPos.X) * map.Width + map.TargetPos.Y];
    TSearchedMap result = ResultFor(map, kUntouched);
    const bool found = PreparedGridSearch(grid, map.SokoPos, map.TargetPos, result);
    ASSERT_EQ(found, optimum >= 0);
    if (!found) return;
    EXPECT_TRUE(SameCost(result.Cost, optimum)) << result.Cost << " optimum " << optimum;
    const searchtest::TGridReplay replay = searchtest::ReplayGridPath(map, result.PathText, rule);
    ASSERT_EQ(replay.problem, "") << result.PathText;
    EXPECT_TRUE(SameCost(replay.cost, result.Cost));
    EXPECT_EQ(std::vector<TPoint>(replay.cells.rbegin(), replay.cells.rend()), result.Path);
    EXPECT_EQ(result.Steps, int32_t(result.Path.size()));
    std::vector<char> onPath(size_t(map.Width) * map.Height, 0);
    for (const TPoint p : result.Path) {
        onPath[size_t(p.X) * map.Width + p.Y] = 1;
        EXPECT_EQ(result.Cells[p.X][p.Y].X, int32_t(std::ceil(costs[size_t(p.X) * map.Width + p.Y] - 1e-9)));
    }
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c)
            if (!onPath[size_t(r) * map.Width + c]) {
                EXPECT_EQ(result.Cells[r][c], kUntouched) << r << "," << c;
            }
}

TEST(PreparedSearchOnRandomMaps, CostsWhatDijkstraCostsAtEveryDensity) {
    std::mt19937 rng(2711);
    int found = 0;
    for (uint32_t density : {0u, 5u, 10u, 20u, 30u, 40u, 50u, 60u}) {
        for (int i = 0; i < 60; ++i) {
            TMapData map = searchtest::OpenMap(1 + int32_t(rng() % 24), 1 + int32_t(rng() % 24));
            searchtest::ScatterWalls(map, density, rng);
            if (rng() % 4 == 0) map.BoxPos = {int32_t(rng() % map.Height), int32_t(rng() % map.Width)};
            const std::vector<TPoint> free = searchtest::CellsHolding(map, 1);
            if (free.empty()) continue;
            for (TNeighbourhood n : {TNeighbourhood::Four, TNeighbourhood::Eight}) {
                const TPreparedGrid grid = Prepared(map, n);
                for (int q = 0; q < 12; ++q) {
                    map.SokoPos = free[rng() % free.size()];
                    map.TargetPos = free[rng() % free.size()];
                    if (map.SokoPos == map.BoxPos || map.TargetPos == map.BoxPos || map.SokoPos == map.TargetPos) continue;
                    SCOPED_TRACE("density " + std::to_string(density) + " rule " + std::to_string(int(n)) + searchtest::Picture(map));
                    ExpectExact(grid, map, n);
                    found += !HasFailure();
                }
            }
        }
    }
    EXPECT_GT(found, 5000);
}

}  // namespace
