/*
 * Checks every grid search against known answers: a small corner map with set costs and path
 * texts, a contract on what a search writes and which inputs it refuses, random maps judged
 * against the searchtest reference, large maps judged against Dijkstra, and the GridSearchIsExact
 * table. GridSearch dispatches on a TGridAlgorithm, and the per-algorithm functions are called
 * directly where one search is meant. Every search writes into a TSearchedMap made by ResultFor.
 * It is then judged by replaying its path text with ReplayGridPath, comparing its cost, and
 * reading the marks it left in Cells.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "GraphSearch.h"
#include "GridReference.h"
#include "RandomMaps.h"
#include "TestMaps.h"

using searchtest::MapFromPicture;
using searchtest::OpenMap;
using searchtest::ResultFor;

namespace {

// Same order as the names in NameOf, which indexes by the enum's value.
constexpr TGridAlgorithm kAlgorithms[] = {TGridAlgorithm::BFS,    TGridAlgorithm::Dijkstra,         TGridAlgorithm::AStar,
                                          TGridAlgorithm::Greedy, TGridAlgorithm::BidirectionalBFS, TGridAlgorithm::BidirectionalAStar,
                                          TGridAlgorithm::JumpPoint};

const char* NameOf(TGridAlgorithm a) {
    // Indexed by int(a), so the algorithms' values must run from 0 in this order; a new algorithm
    // needs its name added here.
    constexpr const char* names[] = {"BFS", "Dijkstra", "AStar", "Greedy", "BidirectionalBFS", "BidirectionalAStar", "JumpPoint"};
    return names[int(a)];
}

// Jump Point Search has one rule of its own.
bool Takes(TGridAlgorithm a, const TGridSearchOptions& o) {
    // Jump Point Search is run only with eight neighbours and octile cost; every other algorithm
    // is run under every rule.
    return a != TGridAlgorithm::JumpPoint || (o.Neighbourhood == TNeighbourhood::Eight && o.Cost == TStepCost::Octile);
}

// Without the last two arguments a rule uses the octile estimate at weight 1.
TGridSearchOptions Rule(TNeighbourhood n, TStepCost c, TEstimate e = TEstimate::Octile, double weight = 1) {
    return {n, c, e, weight};
}

std::string Describe(TGridAlgorithm a, const TGridSearchOptions& o) {
    return std::string(NameOf(a)) + " neighbourhood " + std::to_string(int(o.Neighbourhood)) + " cost " +
           std::to_string(int(o.Cost)) + " estimate " + std::to_string(int(o.Estimate)) + " weight " + std::to_string(o.Weight);
}

// Relative tolerance with a floor of 1, so costs under 1 are compared to an absolute 1e-9.
bool SameCost(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, b); }

// ---- The worked example: (3, 1) to (1, 3) past two wall corners ----

const TMapData kCorners = searchtest::CornersMap();

// One rule of the corner example with its cheapest cost and, where given, the exact path text
// expected.
struct CornerCase {
    TGridSearchOptions rule;
    double cost;
    const char* text;  // of the exact searches that take the cells' moves in the fixed order
};

TEST(GridSearchesOnTheCornerExample, FindTheCheapestCostOfEachRule) {
    // Start and end are two rows and two columns apart. Eight neighbours at octile cost need a
    // right, a diagonal and an up (2 + √2 ≈ 3.414). The one-side-free rule allows two diagonals
    // (2√2 ≈ 2.828). Four neighbours need 4 moves, and unit cost with eight neighbours needs 3.
    const CornerCase cases[] = {
        {Rule(TNeighbourhood::Eight, TStepCost::Octile), 2 + std::sqrt(2.0), "r(1)u"},  // the benchmarks' 3.41421
        {Rule(TNeighbourhood::EightOneSideFree, TStepCost::Octile), 2 * std::sqrt(2.0), "(1)(1)"},
        {Rule(TNeighbourhood::Four, TStepCost::Octile), 4, nullptr},
        {Rule(TNeighbourhood::Eight, TStepCost::Unit, TEstimate::Chebyshev), 3, nullptr},
    };
    for (const CornerCase& c : cases)
        for (TGridAlgorithm a : kAlgorithms) {
            // Only exact searches are held to the cheapest cost.
            if (!Takes(a, c.rule) || !GridSearchIsExact(a, c.rule)) continue;
            SCOPED_TRACE(Describe(a, c.rule));
            TSearchedMap result = ResultFor(kCorners);
            ASSERT_TRUE(GridSearch(a, kCorners, result, c.rule));
            EXPECT_NEAR(result.Cost, c.cost, 1e-12);
            EXPECT_EQ(searchtest::ReplayGridPath(kCorners, result.PathText, c.rule).problem, "");
            // BidirectionalBFS is left out of the text check: its path need only replay at the
            // right cost.
            if (c.text && a != TGridAlgorithm::BidirectionalBFS) {
                EXPECT_EQ(result.PathText, c.text);
            }
        }
}

TEST(GridSearchesOnTheCornerExample, WriteThePathAndTheMarksOfTheirCells) {
    // Cells start marked {5, 5}, so every mark checked below is one the search wrote.
    TSearchedMap result = ResultFor(kCorners, {5, 5});
    ASSERT_TRUE(GridSearchDijkstra(kCorners, result, {}));
    // The path runs from the end back to the start and leaves the start out: (1,3), then (2,3),
    // then (3,2).
    EXPECT_EQ(result.Path, (std::vector<TPoint>{{1, 3}, {2, 3}, {3, 2}}));
    EXPECT_EQ(result.Steps, 3);
    EXPECT_EQ(result.Cells[3][1], (TPoint{0, 0}));   // the start
    EXPECT_EQ(result.Cells[1][2], (TPoint{-1, 0}));  // a wall
    EXPECT_EQ(result.Cells[3][2], (TPoint{1, 1}));   // cost 1, entered to the right
    // A mark holds the cost rounded up and the move entering the cell as a row-major index offset.
    // On a map 5 wide, up is -5 and right is +1, so up-right is -5 + 1 = -4 and ceil(2.414) = 3.
    EXPECT_EQ(result.Cells[2][3], (TPoint{3, -4}));  // cost 2.414, up-right on a map 5 wide
    EXPECT_EQ(result.Cells[1][3], (TPoint{4, -5}));  // cost 3.414, up
}

// ---- The contract ----

class GridSearchContract : public testing::TestWithParam<TGridAlgorithm> {
protected:
    bool Run(const TMapData& map, TSearchedMap& result, const TGridSearchOptions& o = {}) {
        return GridSearch(GetParam(), map, result, o);
    }
    // Each parameterised test gets its own fixture, so changes to map stay within one test.
    TMapData map = searchtest::ContractMap();
    // Cells are marked {7, 7} and the figures and path hold made-up values, so a test can tell
    // which fields a search overwrote and which it left alone.
    static TSearchedMap Dirty(const TMapData& m) {
        TSearchedMap r = ResultFor(m, {7, 7});
        r.Path = {{1, 1}};
        r.PathText = "old";
        r.SearchedNodes = 77;
        r.Steps = 66;
        r.Cost = 55;
        return r;
    }
};

// Start on the end is a success that clears the figures and writes no marks.
TEST_P(GridSearchContract, StartOnTheEndGivesTheEmptyPathAndLeavesCells) {
    map.TargetPos = map.SokoPos;
    TSearchedMap result = Dirty(map);
    EXPECT_TRUE(Run(map, result));
    EXPECT_EQ(result.PathText, "");
    EXPECT_TRUE(result.Path.empty());
    EXPECT_EQ(result.Steps, 0);
    EXPECT_EQ(result.Cost, 0);
    EXPECT_EQ(result.Cells[0][0], (TPoint{7, 7}));
}

TEST_P(GridSearchContract, NoPathLeavesCellsAndPathAndClearsTheFigures) {
    // Walled in on four sides, and on four corners as well; under the box; on a wall.
    TMapData closed = map;
    // Walls the four diagonal corners around (5,5); the ends tried are then (5,5) inside, a cell
    // under the box and a wall.
    for (TPoint p : std::vector<TPoint>{{4, 4}, {4, 6}, {6, 4}, {6, 6}}) closed.Map[p.X][p.Y] = 0;
    for (TPoint end : std::vector<TPoint>{{5, 5}, {2, 3}, {4, 5}}) {
        closed.TargetPos = end;
        TSearchedMap result = Dirty(closed);
        EXPECT_FALSE(Run(closed, result)) << end.X << "," << end.Y;
        EXPECT_EQ(result.PathText, "");
        EXPECT_EQ(result.Steps, 0);
        EXPECT_EQ(result.Cost, 0);
        EXPECT_EQ(result.Cells[0][0], (TPoint{7, 7}));
        // The old one-entry path stays, though the figures are cleared.
        EXPECT_EQ(result.Path.size(), 1u);
    }
}

TEST_P(GridSearchContract, ABlockedStartCountsAsFreeAndABoxOffTheGridBlocksNothing) {
    map.TargetPos = {7, 7};
    // The start's own cell is made a wall. The search must still leave it, and the start still
    // gets the {0, 0} mark.
    map.Map[1][2] = 0;
    // A box off the grid must not be read as blocking any cell.
    map.BoxPos = {3, 99};
    TSearchedMap result = ResultFor(map);
    ASSERT_TRUE(Run(map, result));
    EXPECT_EQ(searchtest::ReplayGridPath(map, result.PathText, {}).problem, "");
    EXPECT_EQ(result.Cells[1][2], (TPoint{0, 0}));
}

TEST_P(GridSearchContract, BadRecordsAndOptionsGiveFalseInsteadOfAReadOutside) {
    map.TargetPos = {7, 7};
    // Points one past each edge and below zero, tried first as the start, then as the end.
    for (TPoint p : std::vector<TPoint>{{-1, 3}, {8, 0}, {0, 8}, {-1, -1}}) {
        TMapData m = map;
        m.SokoPos = p;
        TSearchedMap result = ResultFor(m);
        EXPECT_FALSE(Run(m, result));
        // m is reset so that only the end is out of range.
        m = map;
        m.TargetPos = p;
        EXPECT_FALSE(Run(m, result));
    }
    TSearchedMap small = ResultFor(map);
    // A result with one row of cells fewer than the map, then a map with one short row. Both must
    // be refused before any cell is read.
    small.Cells.pop_back();
    EXPECT_FALSE(Run(map, small));
    TMapData shortRow = map;
    shortRow.Map[3].pop_back();
    TSearchedMap result = ResultFor(map);
    EXPECT_FALSE(Run(shortRow, result));
    if (GetParam() == TGridAlgorithm::JumpPoint) return;  // takes no options
    // Negative, too large, NaN and infinite weights, then enum values outside their ranges, must
    // all be refused.
    for (double weight : {-1.0, kMaxEstimateWeight + 1, std::nan(""), HUGE_VAL})
        EXPECT_FALSE(Run(map, result, Rule(TNeighbourhood::Eight, TStepCost::Octile, TEstimate::Octile, weight)));
    EXPECT_FALSE(Run(map, result, Rule(TNeighbourhood(7), TStepCost::Octile)));
    EXPECT_FALSE(Run(map, result, Rule(TNeighbourhood::Eight, TStepCost(2))));
    EXPECT_FALSE(Run(map, result, Rule(TNeighbourhood::Eight, TStepCost::Octile, TEstimate(9))));
}

// Each instance is named after its algorithm, so a failure names the search.
INSTANTIATE_TEST_SUITE_P(GridSearches, GridSearchContract, testing::ValuesIn(kAlgorithms),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// ---- Random maps of every density against the reference ----

const TGridSearchOptions kRules[] = {
    Rule(TNeighbourhood::Eight, TStepCost::Octile, TEstimate::Octile),
    Rule(TNeighbourhood::Eight, TStepCost::Octile, TEstimate::Euclidean),
    Rule(TNeighbourhood::Eight, TStepCost::Octile, TEstimate::Manhattan),  // overrates
    Rule(TNeighbourhood::Eight, TStepCost::Unit, TEstimate::Chebyshev),
    Rule(TNeighbourhood::Eight, TStepCost::Unit, TEstimate::Octile),  // overrates
    Rule(TNeighbourhood::EightOneSideFree, TStepCost::Octile, TEstimate::Octile),
    Rule(TNeighbourhood::EightOneSideFree, TStepCost::Unit, TEstimate::Chebyshev),
    Rule(TNeighbourhood::Four, TStepCost::Octile, TEstimate::Manhattan),
    Rule(TNeighbourhood::Four, TStepCost::Unit, TEstimate::Euclidean, 0.5),
    Rule(TNeighbourhood::Eight, TStepCost::Octile, TEstimate::Octile, 3),  // weighted
};

// Width and height run 1 to 24, and walls are scattered at the given percent. Start and end are
// any cells, so they may fall on walls or coincide. One problem in four gets a box as well.
TMapData RandomProblem(std::mt19937& rng, uint32_t wallPercent) {
    const int32_t W = 1 + int32_t(rng() % 24), H = 1 + int32_t(rng() % 24);
    TMapData map = OpenMap(W, H);
    searchtest::ScatterWalls(map, wallPercent, rng);
    // TPoint is {row, column}: X below H, Y below W.
    const auto cell = [&] { return TPoint{int32_t(rng() % H), int32_t(rng() % W)}; };
    map.SokoPos = cell();
    map.TargetPos = cell();
    if (rng() % 4 == 0) map.BoxPos = cell();
    return map;
}

// Checks one search's answer against the reference: found exactly when a path exists, a path
// that replays under the rule at the cost reported, the cheapest when the search is exact and
// never cheaper otherwise, and marks that agree with the path.
void ExpectAnswerOfTheRule(TGridAlgorithm a, const TGridSearchOptions& rule, const TMapData& map, double optimum) {
    TSearchedMap result = ResultFor(map);
    const bool found = GridSearch(a, map, result, rule);
    // The reference gives a negative cost when no path exists, so found must match optimum >= 0.
    ASSERT_EQ(found, optimum >= 0);
    if (!found) return;
    const searchtest::TGridReplay replay = searchtest::ReplayGridPath(map, result.PathText, rule);
    ASSERT_EQ(replay.problem, "") << result.PathText;
    // The replay lists cells from start to end and Path lists them from end to start, hence the
    // reversal.
    EXPECT_EQ(std::vector<TPoint>(replay.cells.rbegin(), replay.cells.rend()), result.Path);
    EXPECT_EQ(result.Steps, int32_t(result.Path.size()));
    EXPECT_TRUE(SameCost(result.Cost, replay.cost)) << result.Cost << " replayed " << replay.cost;
    if (GridSearchIsExact(a, rule)) {
        EXPECT_TRUE(SameCost(result.Cost, optimum)) << result.Cost << " optimum " << optimum;
    } else {
        // An inexact search may be dearer, never cheaper.
        EXPECT_GE(result.Cost, optimum - 1e-9);
    }
    if (result.Path.empty()) return;
    const TPoint end = map.TargetPos;
    // A nonempty path means start differs from end, so the end's cost mark is at least 1.
    EXPECT_GE(result.Cells[end.X][end.Y].X, 1);
    EXPECT_EQ(result.Cells[map.SokoPos.X][map.SokoPos.Y], (TPoint{0, 0}));
}

TEST(GridSearchesOnRandomMaps, AgreeWithTheReferenceAtEveryDensity) {
    // Fixed seeds, so a failure repeats with the same maps.
    std::mt19937 rng(240611);
    int found = 0;
    for (uint32_t density : {0u, 10u, 20u, 30u, 40u, 50u, 60u}) {
        for (int i = 0; i < 40; ++i) {
            const TMapData map = RandomProblem(rng, density);
            SCOPED_TRACE("density " + std::to_string(density) + " map " + std::to_string(i) + searchtest::Picture(map));
            for (const TGridSearchOptions& rule : kRules) {
                // Start on the end costs 0 without asking the reference.
                const double optimum = map.SokoPos == map.TargetPos ? 0 : searchtest::ReferenceCost(map, rule);
                // Only real paths count towards the check that the sample is not all walled in.
                found += optimum > 0;
                for (TGridAlgorithm a : kAlgorithms) {
                    if (!Takes(a, rule)) continue;
                    SCOPED_TRACE(Describe(a, rule));
                    ExpectAnswerOfTheRule(a, rule, map, optimum);
                }
            }
        }
    }
    EXPECT_GT(found, 1000);  // the sample is not all walled in
}

TEST(GridSearchesOnRandomMaps, MarkTheCostOfEveryCellDijkstraExpanded) {
    // Dijkstra's marks on cells it expanded carry their exact cost, rounded up; its path's too.
    std::mt19937 rng(5);
    for (int i = 0; i < 60; ++i) {
        const TMapData map = RandomProblem(rng, 25);
        // Every third map uses the one-side-free octile rule (kRules[5]), the rest the
        // eight-neighbour octile rule.
        const TGridSearchOptions rule = kRules[i % 3 == 0 ? 5 : 0];
        // One cost per cell, row-major: index r * Width + c.
        const std::vector<double> costs = searchtest::ReferenceCosts(map, rule);
        TSearchedMap result = ResultFor(map);
        if (!GridSearchDijkstra(map, result, rule)) continue;
        const double bound = result.Cost;  // every cell expanded costs no more than the path
        for (int32_t r = 0; r < map.Height; ++r)
            for (int32_t c = 0; c < map.Width; ++c) {
                const double cost = costs[size_t(r) * map.Width + c];
                // A positive cost cheaper than the path must have been expanded, so its mark is
                // the cost rounded up. The 1e-9 keeps 2.0000000001 at 2 rather than 3, while 2.414
                // still gives 3.
                if (cost > 0 && cost < bound - 1e-9) {
                    EXPECT_EQ(result.Cells[r][c].X, int32_t(std::ceil(cost - 1e-9))) << r << "," << c << searchtest::Picture(map);
                }
            }
        for (const TPoint p : result.Path)
            EXPECT_EQ(result.Cells[p.X][p.Y].X, int32_t(std::ceil(costs[size_t(p.X) * map.Width + p.Y] - 1e-9)));
    }
}

TEST(GridSearchesOnLargeMaps, JumpPointAndAStarCostWhatDijkstraCosts) {
    // Long runs, many jump points and thousands of ties; a maze of one-cell corridors too.
    std::vector<TMapData> maps = {searchtest::RandomWalls(300, 200, 20, 11), searchtest::RandomWalls(200, 300, 35, 12),
                                  searchtest::Maze(201, 13), OpenMap(300, 300)};
    std::mt19937 rng(3);
    for (TMapData& map : maps) {
        // Start and end are drawn from cells holding 1, so both are free.
        const std::vector<TPoint> free = searchtest::CellsHolding(map, 1);
        for (int i = 0; i < 4; ++i) {
            map.SokoPos = free[rng() % free.size()];
            map.TargetPos = free[rng() % free.size()];
            TSearchedMap dijkstra = ResultFor(map), astar = ResultFor(map), jump = ResultFor(map), both = ResultFor(map);
            const bool found = GridSearchDijkstra(map, dijkstra, {});
            EXPECT_EQ(GridSearchAStar(map, astar, {}), found);
            EXPECT_EQ(GridSearchJumpPoint(map, jump), found);
            EXPECT_EQ(GridSearchBidirectionalAStar(map, both, {}), found);
            if (!found) continue;
            EXPECT_TRUE(SameCost(astar.Cost, dijkstra.Cost));
            EXPECT_TRUE(SameCost(jump.Cost, dijkstra.Cost));
            EXPECT_TRUE(SameCost(both.Cost, dijkstra.Cost));
            EXPECT_EQ(searchtest::ReplayGridPath(map, jump.PathText, {}).problem, "");
            // Jump Point Search must expand no more cells than A* for the same answer.
            EXPECT_LE(jump.SearchedNodes, astar.SearchedNodes);
        }
    }
}

TEST(GridSearchesOnAnOpenMap, MeetInTheMiddleWithFewerCellsExpanded) {
    TMapData map = OpenMap(64, 64);
    // Start and end far apart on an open map, so one-way BFS floods a wide area.
    searchtest::Place(map, {20, 20}, {40, 44});
    for (TNeighbourhood n : {TNeighbourhood::Four, TNeighbourhood::Eight}) {
        const TGridSearchOptions rule = Rule(n, TStepCost::Unit, TEstimate::Chebyshev);
        TSearchedMap one = ResultFor(map), both = ResultFor(map);
        ASSERT_TRUE(GridSearchBFS(map, one, rule));
        ASSERT_TRUE(GridSearchBidirectionalBFS(map, both, rule));
        EXPECT_EQ(both.Steps, one.Steps);
        // Meeting in the middle must expand under three quarters of the one-way count and take as
        // many steps.
        EXPECT_LT(both.SearchedNodes, one.SearchedNodes * 3 / 4) << both.SearchedNodes << " of " << one.SearchedNodes;
    }
}

// Exactness depends on the algorithm, the estimate against the step cost, and the weight. BFS is
// exact only where every move costs the same.
TEST(GridSearchExactness, FollowsTheEstimateAndTheWeight) {
    const TGridSearchOptions octile = Rule(TNeighbourhood::Eight, TStepCost::Octile);
    EXPECT_TRUE(GridSearchIsExact(TGridAlgorithm::AStar, octile));
    EXPECT_FALSE(GridSearchIsExact(TGridAlgorithm::AStar, Rule(TNeighbourhood::Eight, TStepCost::Octile, TEstimate::Octile, 1.5)));
    EXPECT_TRUE(GridSearchIsExact(TGridAlgorithm::AStar, Rule(TNeighbourhood::Four, TStepCost::Unit, TEstimate::Manhattan)));
    EXPECT_FALSE(GridSearchIsExact(TGridAlgorithm::AStar, Rule(TNeighbourhood::Eight, TStepCost::Octile, TEstimate::Manhattan)));
    EXPECT_FALSE(GridSearchIsExact(TGridAlgorithm::Greedy, octile));
    EXPECT_FALSE(GridSearchIsExact(TGridAlgorithm::BFS, octile));  // fewest moves, not the cheapest
    EXPECT_TRUE(GridSearchIsExact(TGridAlgorithm::BFS, Rule(TNeighbourhood::Four, TStepCost::Octile)));
    EXPECT_TRUE(GridSearchIsExact(TGridAlgorithm::JumpPoint, Rule(TNeighbourhood::Four, TStepCost::Unit)));
}

}  // namespace
