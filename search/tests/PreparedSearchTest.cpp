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

// The eight-neighbour rule the reference costs, the Dijkstra search and the path replay are
// measured under; RuleOf pairs it with the Eight preparation, and kFourRule with the Four one.
constexpr TGridSearchOptions kEightRule{TNeighbourhood::Eight, TStepCost::Octile, TEstimate::Octile, 1};
constexpr TGridSearchOptions kFourRule{TNeighbourhood::Four, TStepCost::Unit, TEstimate::Manhattan, 1};
// A mark put in every cell of a fresh result through ResultFor, so that a cell still holding it
// after a search is one the search never wrote.
constexpr TPoint kUntouched{77, 77};

// Any neighbourhood but Four falls to the eight-neighbour rule.
const TGridSearchOptions& RuleOf(TNeighbourhood n) { return n == TNeighbourhood::Four ? kFourRule : kEightRule; }

// Relative tolerance against b, but never tighter than 1e-9 absolute: for b = 1000 the bound is
// 1e-6, for b = 0.5 it is 1e-9.
bool SameCost(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, b); }

// A refused preparation is recorded as a failure of the calling test.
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
    // Reference costs are laid out row by row, cell (X, Y) at X * Width + Y; a negative cost marks
    // a cell out of reach, which is why found must equal optimum >= 0.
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
    // The replay walks the path from the start, so the search's Path must hold the same cells in
    // reverse, from the end back to the start.
    EXPECT_EQ(std::vector<TPoint>(replay.cells.rbegin(), replay.cells.rend()), result.Path);
    EXPECT_EQ(result.Steps, int32_t(result.Path.size()));
    std::vector<char> onPath(size_t(map.Width) * map.Height, 0);
    for (const TPoint p : result.Path) {
        onPath[size_t(p.X) * map.Width + p.Y] = 1;
        // Each path cell is marked with its cost from the start rounded up: 2 + sqrt(2), about
        // 3.414, gives 4; the 1e-9 keeps a cost of exactly 3 that sums to 3.0000000001 at 3.
        EXPECT_EQ(result.Cells[p.X][p.Y].X, int32_t(std::ceil(costs[size_t(p.X) * map.Width + p.Y] - 1e-9)));
    }
    // Every cell off the path must keep the mark, so the search writes nothing beyond its path.
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c)
            if (!onPath[size_t(r) * map.Width + c]) {
                EXPECT_EQ(result.Cells[r][c], kUntouched) << r << "," << c;
            }
}

TEST(PreparedSearchOnRandomMaps, CostsWhatDijkstraCostsAtEveryDensity) {
    // A fixed seed makes every run draw the same maps and queries.
    std::mt19937 rng(2711);
    int found = 0;
    for (uint32_t density : {0u, 5u, 10u, 20u, 30u, 40u, 50u, 60u}) {
        for (int i = 0; i < 60; ++i) {
            TMapData map = searchtest::OpenMap(1 + int32_t(rng() % 24), 1 + int32_t(rng() % 24));
            searchtest::ScatterWalls(map, density, rng);
            // One map in four gets a box on a random cell, which may be a wall or a free cell.
            if (rng() % 4 == 0) map.BoxPos = {int32_t(rng() % map.Height), int32_t(rng() % map.Width)};
            const std::vector<TPoint> free = searchtest::CellsHolding(map, 1);
            // Maps walled over entirely have no cell to start or end on.
            if (free.empty()) continue;
            for (TNeighbourhood n : {TNeighbourhood::Four, TNeighbourhood::Eight}) {
                const TPreparedGrid grid = Prepared(map, n);
                for (int q = 0; q < 12; ++q) {
                    map.SokoPos = free[rng() % free.size()];
                    map.TargetPos = free[rng() % free.size()];
                    // Starts or ends on the box and a start on its end are the contract test's
                    // cases; here only real searches are checked.
                    if (map.SokoPos == map.BoxPos || map.TargetPos == map.BoxPos || map.SokoPos == map.TargetPos) continue;
                    SCOPED_TRACE("density " + std::to_string(density) + " rule " + std::to_string(int(n)) + searchtest::Picture(map));
                    ExpectExact(grid, map, n);
                    // HasFailure stays true once any check in this test has failed, so after the
                    // first failure no further query is counted.
                    found += !HasFailure();
                }
            }
        }
    }
    // At most 8 densities x 60 maps x 2 rules x 12 queries, 11520, can be counted; the bound makes
    // sure most draws reach a real check.
    EXPECT_GT(found, 5000);
}

// Scattered walls with a wall across the middle but for a gap at `gap` (none: -1): the core in
// two parts, joined by a narrow pass or not at all, some with no landmark near them.
TMapData Halves(int32_t side, int32_t gap, uint32_t seed) {
    TMapData map = searchtest::RandomWalls(side, side, 15, seed);
    // Column side / 2 becomes wall in every row but gap; a gap of -1 matches no row, so the wall
    // runs unbroken. Halves(160, 3, 15) leaves only row 3 of column 80 open.
    for (int32_t r = 0; r < side; ++r) map.Map[r][side / 2] = r == gap ? 1 : 0;
    return map;
}

TEST(PreparedSearchOnLargeMaps, CostsWhatDijkstraCostsOnRoomsMazesAndArenas) {
    // Deep hierarchies: a maze contracts almost whole, so its paths are shortcuts of shortcuts.
    // Scattered walls leave a large core, crossed with the landmarks' bound. Maps of benchmark
    // sets reach past the 1000 a side of a map drawn here: a long narrow one of each kind.
    const TMapData maps[] = {searchtest::Maze(151, 7), searchtest::Rooms(160, 15, 8), searchtest::Arena(160, 12, 9),
                             searchtest::RandomWalls(150, 130, 25, 10), searchtest::RandomWalls(130, 150, 40, 11),
                             searchtest::RandomWalls(200, 200, 20, 13), Halves(160, -1, 14), Halves(160, 3, 15),
                             searchtest::RandomWalls(1700, 30, 20, 16), searchtest::RandomWalls(24, 1300, 35, 17),
                             searchtest::Lattice(230, 220)};
    std::mt19937 rng(12);
    // The map is taken by copy, so setting its start and end never touches the array.
    for (TMapData map : maps) {
        const std::vector<TPoint> free = searchtest::CellsHolding(map, 1);
        for (TNeighbourhood n : {TNeighbourhood::Four, TNeighbourhood::Eight}) {
            const TPreparedGrid grid = Prepared(map, n);
            for (int q = 0; q < 25; ++q) {
                map.SokoPos = free[rng() % free.size()];
                map.TargetPos = free[rng() % free.size()];
                // Separate results keep the two searches from seeing each other's marks.
                TSearchedMap dijkstra = ResultFor(map), prepared = ResultFor(map);
                const bool found = GridSearchDijkstra(map, dijkstra, RuleOf(n));
                ASSERT_EQ(PreparedGridSearch(grid, map.SokoPos, map.TargetPos, prepared), found);
                if (!found) continue;
                EXPECT_TRUE(SameCost(prepared.Cost, dijkstra.Cost)) << prepared.Cost << " against " << dijkstra.Cost;
                // Only the cost and a replayable path are compared, since two cheapest paths may
                // differ cell by cell.
                EXPECT_EQ(searchtest::ReplayGridPath(map, prepared.PathText, RuleOf(n)).problem, "");
            }
        }
    }
}

// (3, 1) to (1, 3) past two wall corners.
const TMapData kCorners = searchtest::CornersMap();

TEST(PreparedSearchOnTheCornerExample, FindsTheCheapestCostOfEachRule) {
    const struct {
        TNeighbourhood rule;
        double cost;
    } cases[] = {{TNeighbourhood::Eight, 2 + std::sqrt(2.0)}, {TNeighbourhood::Four, 4}};
    for (const auto& c : cases) {
        const TPreparedGrid grid = Prepared(kCorners, c.rule);
        TSearchedMap result = ResultFor(kCorners);
        ASSERT_TRUE(PreparedGridSearch(grid, kCorners.SokoPos, kCorners.TargetPos, result));
        EXPECT_NEAR(result.Cost, c.cost, 1e-12);
        EXPECT_EQ(searchtest::ReplayGridPath(kCorners, result.PathText, RuleOf(c.rule)).problem, "");
    }
}

TEST(PreparedSearchContract, AnswersWithoutASearchAndRefusesWhatItCannotSearch) {
    TMapData map = MapFromPicture({
        "........",
        "..@.....",
        "...$....",
        "........",
        ".....#..",
        "....#.#.",
        ".....#..",
        "........",
    });
    const TPreparedGrid grid = Prepared(map, TNeighbourhood::Eight);
    // A result full of stale values, so each case shows which fields the search resets and which
    // it leaves.
    const auto dirty = [&] {
        TSearchedMap r = ResultFor(map, kUntouched);
        r.Path = {{1, 1}};
        r.PathText = "old";
        r.Steps = 6;
        r.Cost = 5;
        return r;
    };
    TSearchedMap result = dirty();
    // Start on its end: found at once with an empty path, no text and zero cost, and not even the
    // start cell is marked.
    EXPECT_TRUE(PreparedGridSearch(grid, {1, 2}, {1, 2}, result));  // start on the end
    EXPECT_TRUE(result.Path.empty());
    EXPECT_EQ(result.PathText, "");
    EXPECT_EQ(result.Cost, 0);
    EXPECT_EQ(result.Cells[1][2], kUntouched);

    // Walled in, on a wall, on the box, a blocked start, off the grid: false, Cells and Path kept.
    const std::pair<TPoint, TPoint> refused[] = {{{1, 2}, {5, 5}}, {{1, 2}, {4, 5}}, {{1, 2}, {2, 3}}, {{4, 5}, {1, 2}},
                                                 {{1, 2}, {8, 0}}, {{-1, 0}, {1, 2}}, {{1, 2}, {0, 8}}};
    // Each refusal clears the text, steps and cost but keeps the stale one-cell Path and leaves
    // Cells unmarked.
    for (const auto& [start, end] : refused) {
        result = dirty();
        EXPECT_FALSE(PreparedGridSearch(grid, start, end, result)) << start.X << "," << start.Y << " to " << end.X << "," << end.Y;
        EXPECT_EQ(result.PathText, "");
        EXPECT_EQ(result.Steps, 0);
        EXPECT_EQ(result.Cost, 0);
        EXPECT_EQ(result.Path.size(), 1u);
        EXPECT_EQ(result.Cells[0][0], kUntouched);
    }
    result = ResultFor(map);
    // A Cells array one row shorter than the map is refused instead of searched.
    result.Cells.pop_back();
    EXPECT_FALSE(PreparedGridSearch(grid, {1, 2}, {7, 7}, result));

    // Preparation takes only the Four and Eight rules: the one-side-free rule and a value outside
    // the enumeration are refused, as are a ragged row, a side past kMaxGridMapSide and an empty
    // map.
    EXPECT_FALSE(TPreparedGrid::Prepare(map, TNeighbourhood::EightOneSideFree));
    EXPECT_FALSE(TPreparedGrid::Prepare(map, TNeighbourhood(7)));
    TMapData shortRow = map;
    shortRow.Map[3].pop_back();
    EXPECT_FALSE(TPreparedGrid::Prepare(shortRow, TNeighbourhood::Four));
    EXPECT_FALSE(TPreparedGrid::Prepare(searchtest::OpenMap(kMaxGridMapSide + 1, 8), TNeighbourhood::Four));
    EXPECT_FALSE(TPreparedGrid::Prepare(TMapData{}, TNeighbourhood::Four));
}

TEST(PreparedSearchContract, ThreadsSearchingOneGridGetWhatOneThreadGets) {
    TMapData map = searchtest::Maze(101, 4);
    const std::vector<TPoint> free = searchtest::CellsHolding(map, 1);
    // The grid is const and shared by every search below, on one thread or on two.
    const TPreparedGrid grid = Prepared(map, TNeighbourhood::Four);
    std::vector<std::pair<TPoint, TPoint>> problems;
    std::mt19937 rng(6);
    for (int i = 0; i < 200; ++i) problems.push_back({free[rng() % free.size()], free[rng() % free.size()]});
    // One result serves all 200 problems in turn, so anything a search leaves behind must not
    // change the next answer; only the path texts are kept to compare.
    const auto solve = [&](std::vector<std::string>& texts) {
        TSearchedMap result = ResultFor(map);
        for (const auto& [start, end] : problems) {
            PreparedGridSearch(grid, start, end, result);
            texts.push_back(result.PathText);
        }
    };
    std::vector<std::string> alone, first, second;
    solve(alone);
    // Both threads search the same grid at the same time and must each give, problem by problem,
    // the texts of the run on one thread.
    std::thread a([&] { solve(first); }), b([&] { solve(second); });
    a.join();
    b.join();
    EXPECT_EQ(first, alone);
    EXPECT_EQ(second, alone);
}

}  // namespace
