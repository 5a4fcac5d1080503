/*
 * Checks the three move searches: the worked examples, a contract on a fixed map whose result
 * record is pre-filled so untouched fields show, random maps against a reference breadth-first
 * search written here, and a large open map. Each search is wrapped in a NamedSearch, so one test
 * body runs all three and reports failures under the search's name. The diagonal flag chooses the
 * eight-way reference distance and the few expectations that differ for diagonal moves.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "GraphSearch.h"
#include "PathReplay.h"
#include "RandomMaps.h"
#include "TestMaps.h"
#include "WorkedExampleCheck.h"
#include "WorkedExamples.h"

using searchtest::MapFromPicture;
using searchtest::OpenMap;
using searchtest::ResultFor;

namespace {

using MoveSearch = std::function<bool(const TMapData&, TSearchedMap&)>;

// The name labels parameterised tests and traces; diagonal is true only for BFS8 and selects
// eight-way expectations.
struct NamedSearch {
    const char* name;
    MoveSearch run;
    bool diagonal;
};

const NamedSearch kBFS4{"BFS4", MoveSearchBFS4, false};
const NamedSearch kAStar4{"AStar4", MoveSearchAStar4, false};
const NamedSearch kBFS8{"BFS8", MoveSearchBFS8, true};

// Any search kind other than AStar4 and BFS8 runs BFS4.
const NamedSearch& SearchOf(searchtest::WorkedSearch search) {
    switch (search) {
        case searchtest::WorkedSearch::AStar4: return kAStar4;
        case searchtest::WorkedSearch::BFS8: return kBFS8;
        default: return kBFS4;
    }
}

class WorkedExamples : public testing::TestWithParam<searchtest::WorkedExample> {};

TEST_P(WorkedExamples, GiveTheFiguresOfTheExample) {
    const searchtest::WorkedExample& ex = GetParam();
    TSearchedMap result = ResultFor(ex.map);
    ASSERT_TRUE(SearchOf(ex.search).run(ex.map, result));
    searchtest::ExpectExampleFigures(ex, result);
}

// Test names come from each example's name, so those names must be unique and valid gtest
// identifiers.
INSTANTIATE_TEST_SUITE_P(MoveSearches, WorkedExamples, testing::ValuesIn(searchtest::MoveWorkedExamples()),
                         [](const auto& info) { return info.param.name; });

// Expected count 3 is the start node plus the two entered neighbours: left (3, 2) and the end on
// the right; up holds the box and down is a wall.
TEST(MoveSearchAStar4, NextToTheEndEveryFreeNeighbourIsStillTried) {
    // Start (3, 3), end (3, 4); the box on (2, 3) and a wall on (4, 3) leave two free neighbours.
    TMapData map = OpenMap(8, 8);
    map.SokoPos = {3, 3};
    map.TargetPos = {3, 4};
    map.BoxPos = {2, 3};
    map.Map[4][3] = 0;
    TSearchedMap result = ResultFor(map);
    ASSERT_TRUE(MoveSearchAStar4(map, result));
    EXPECT_EQ(result.PathText, "r");
    EXPECT_EQ(result.SearchedNodes, 3);
}

// Trace: the 4 at (0, 2) starts at distance 3 and (0, 1) has distance 1; since 3 > 1 + 1 it is
// entered at distance 2 by step +1, giving Cells (2, 1) and a straight 4-move row.
TEST(MoveSearchAStar4, DigitCellsAreEnteredOnlyFromCloseEnough) {
    // A cell of value 4 starts at distance 3 and is entered only from a cell nearer than 2.
    TMapData map = MapFromPicture({
        "@.4.+...",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
    });
    // Only the four-way searches, whose answers along row 0 match the traced figures.
    for (const NamedSearch* s : {&kBFS4, &kAStar4}) {
        TSearchedMap result = ResultFor(map);
        ASSERT_TRUE(s->run(map, result)) << s->name;
        EXPECT_EQ(result.Steps, 4) << s->name;
        EXPECT_EQ(result.Cells[0][2], (TPoint{2, 1})) << s->name;
    }
    // Distance 2 is not greater than 1 + 1, so the cell is never entered, keeps (2, 0) and forces
    // a 6-move way through row 1.
    map.Map[0][2] = 3;  // distance 2 from the start: never improved, so it blocks the row
    TSearchedMap result = ResultFor(map);
    ASSERT_TRUE(MoveSearchBFS4(map, result));
    EXPECT_EQ(result.Cells[0][2], (TPoint{2, 0}));
    EXPECT_EQ(result.Steps, 6);
}

// The contract every move search keeps.
class MoveSearchContract : public testing::TestWithParam<const NamedSearch*> {
protected:
    TMapData map = searchtest::ContractMap();
    bool Run(TSearchedMap& result) { return GetParam()->run(map, result); }

    // Sentinel values in every field, so a test can tell which fields a search wrote.
    static TSearchedMap Dirty(const TMapData& m) {
        TSearchedMap r = ResultFor(m);
        r.Cells[0][0] = {7, 7};
        r.Path = {{1, 1}};
        r.PathText = "old";
        r.SearchedNodes = 77;
        r.Steps = 66;
        return r;
    }
};

TEST_P(MoveSearchContract, StartOnTheEndReturnsTrueAndTouchesNothingButThePathText) {
    map.TargetPos = map.SokoPos;
    TSearchedMap result = Dirty(map);
    EXPECT_TRUE(Run(result));
    EXPECT_EQ(result.PathText, "");
    EXPECT_EQ(result.Cells[0][0], (TPoint{7, 7}));
    // The one-entry Path from Dirty survives, so Path is not rewritten either.
    EXPECT_EQ(result.Path.size(), 1u);
    EXPECT_EQ(result.SearchedNodes, 77);
    EXPECT_EQ(result.Steps, 66);
}

TEST_P(MoveSearchContract, NoPathLeavesCellsAndPath) {
    const bool diagonal = GetParam()->diagonal;
    std::vector<TPoint> ends = {{5, 5} /* walled in (four sides) */, {2, 3} /* under the box */, {4, 5} /* a wall */};
    for (TPoint end : ends) {
        if (diagonal && end == TPoint{5, 5}) continue;  // diagonals reach it
        map.TargetPos = end;
        TSearchedMap result = Dirty(map);
        EXPECT_FALSE(Run(result)) << end.X << "," << end.Y;
        EXPECT_EQ(result.PathText, "");
        EXPECT_EQ(result.Cells[0][0], (TPoint{7, 7}));
        EXPECT_EQ(result.Path.size(), 1u);
        // AStar4 writes its node count and Steps even when it fails; Steps is 0 because the path
        // text was emptied.
        if (GetParam() == &kAStar4) {
            EXPECT_GT(result.SearchedNodes, 1);  // the nodes made are written
            EXPECT_EQ(result.Steps, 0);
        } else {
            EXPECT_EQ(result.SearchedNodes, 77);
            EXPECT_EQ(result.Steps, 66);
        }
    }
}

// Blocked cells, the wall and the box alike, come out as distance -1 with step 0.
TEST_P(MoveSearchContract, MarksWallsAndTheBoxAsBlocked) {
    map.TargetPos = {7, 7};
    TSearchedMap result = Dirty(map);
    ASSERT_TRUE(Run(result));
    EXPECT_EQ(result.Cells[4][5], (TPoint{-1, 0}));
    EXPECT_EQ(result.Cells[2][3], (TPoint{-1, 0}));
    // Path holds one entry per move, end cell first.
    EXPECT_EQ(result.Path.size(), size_t(result.Steps));
    EXPECT_EQ(result.Path[0], map.TargetPos);
}

TEST_P(MoveSearchContract, ABlockedStartCountsAsTheMansFreeCell) {
    map.TargetPos = {7, 7};
    // A wall value, then a digit value; the search must still start from that cell and give a Path
    // as long as Steps.
    for (int32_t under : {0, 5}) {  // a wall, a digit
        map.Map[1][2] = under;
        TSearchedMap result = ResultFor(map);
        EXPECT_TRUE(Run(result));
        EXPECT_EQ(result.Path.size(), size_t(result.Steps));
    }
    map.Map[1][2] = 1;
    map.BoxPos = map.SokoPos;  // the box under the man
    TSearchedMap result = ResultFor(map);
    EXPECT_TRUE(Run(result));
    EXPECT_EQ(result.Path.size(), size_t(result.Steps));
}

TEST_P(MoveSearchContract, BadRecordsGiveFalseInsteadOfAReadOutside) {
    map.TargetPos = {7, 7};
    // {-1, -1} is off the grid for the man and the end, although it marks an unplaced box.
    const std::vector<TPoint> bad = {{-1, 3}, {8, 0}, {0, 8}, {-1, -1}};
    for (TPoint p : bad) {
        TMapData m = map;
        m.SokoPos = p;
        TSearchedMap result = ResultFor(m);
        EXPECT_FALSE(GetParam()->run(m, result));
        m = map;
        m.TargetPos = p;
        EXPECT_FALSE(GetParam()->run(m, result));
    }
    TMapData boxOff = map;
    boxOff.BoxPos = {3, 99};  // a box off the grid blocks nothing
    TSearchedMap result = ResultFor(boxOff);
    EXPECT_TRUE(GetParam()->run(boxOff, result));

    // A Cells record one row short, then a map row one value short: each must be refused, not read
    // past.
    TSearchedMap small = ResultFor(map);
    small.Cells.pop_back();
    EXPECT_FALSE(Run(small));
    TMapData shortRow = map;
    shortRow.Map[3].pop_back();
    result = ResultFor(map);
    EXPECT_FALSE(GetParam()->run(shortRow, result));
}

INSTANTIATE_TEST_SUITE_P(MoveSearches, MoveSearchContract, testing::Values(&kBFS4, &kAStar4, &kBFS8),
                         [](const auto& info) { return std::string(info.param->name); });

// ---- Random maps against an independent breadth-first search ----

// Fewest moves by a plain BFS; -1 when the end cannot be reached.
int32_t ReferenceDistance(const TMapData& map, bool diagonal) {
    // dist is -1 for unvisited cells; a cell gets its distance when queued, so each cell is queued
    // at most once.
    const int32_t W = map.Width, H = map.Height;
    std::vector<int32_t> dist(size_t(W) * H, -1);
    // Only value 0 and the box cell block here; every other value, digits included, counts as
    // free.
    auto blocked = [&](int32_t r, int32_t c) { return map.Map[r][c] == 0 || (TPoint{r, c} == map.BoxPos); };
    std::deque<TPoint> queue{map.SokoPos};
    dist[map.SokoPos.X * W + map.SokoPos.Y] = 0;
    while (!queue.empty()) {
        TPoint p = queue.front();
        queue.pop_front();
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                // Skips (0, 0) always and the four diagonal offsets unless diagonal is set; the
                // four straight offsets always pass.
                if ((dr == 0) == (dc == 0) && !(diagonal && dr != 0)) continue;
                const int32_t r = p.X + dr, c = p.Y + dc;
                if (r < 0 || c < 0 || r >= H || c >= W || blocked(r, c) || dist[r * W + c] >= 0) continue;
                dist[r * W + c] = dist[p.X * W + p.Y] + 1;
                queue.push_back({r, c});
            }
    }
    // -1 when the end was never queued.
    return dist[map.TargetPos.X * W + map.TargetPos.Y];
}

// Replays the path text and checks that the cells it visits are Path read backwards.
// Returns the number of moves.
int32_t Replay(const TMapData& map, const TSearchedMap& result) {
    const searchtest::TReplay replay = searchtest::ReplayMovePath(map, result.PathText);
    EXPECT_EQ(replay.problem, "");
    // Path lists the end first, so the replayed cells are compared in reverse.
    EXPECT_EQ(std::vector<TPoint>(replay.cells.rbegin(), replay.cells.rend()), result.Path);
    return replay.moves;
}

TMapData RandomMap(std::mt19937& rng) {
    // Width and height each lie in 2..19; the wall share is 0..44 percent.
    const int32_t W = 2 + int32_t(rng() % 18), H = 2 + int32_t(rng() % 18);
    const uint32_t wallPercent = rng() % 45;
    TMapData map = OpenMap(W, H);
    searchtest::ScatterWalls(map, wallPercent, rng);
    auto randomCell = [&] { return TPoint{int32_t(rng() % H), int32_t(rng() % W)}; };
    map.SokoPos = randomCell();
    map.TargetPos = randomCell();
    // Three maps in four get a box; a box drawn on the man's cell is reset to unplaced (-1, -1).
    if (rng() % 4 != 0) map.BoxPos = randomCell();
    if (map.BoxPos == map.SokoPos) map.BoxPos = {-1, -1};
    // The man's cell is set to free value 1, so no start sits on a wall.
    map.Map[map.SokoPos.X][map.SokoPos.Y] = 1;
    return map;
}

TEST(MoveSearchesOnRandomMaps, FindShortestPathsThatReplay) {
    // A fixed seed keeps the 400 maps the same on every run.
    std::mt19937 rng(20261211);
    int found = 0;
    for (int i = 0; i < 400; ++i) {
        const TMapData map = RandomMap(rng);
        SCOPED_TRACE("map " + std::to_string(i));
        for (const NamedSearch* s : {&kBFS4, &kAStar4, &kBFS8}) {
            SCOPED_TRACE(s->name);
            TSearchedMap result = ResultFor(map);
            // Start on the end expects 0 and a true return; those runs are then skipped as having
            // nothing to check.
            const int32_t expected = map.SokoPos == map.TargetPos ? 0 : ReferenceDistance(map, s->diagonal);
            const bool ok = s->run(map, result);
            ASSERT_EQ(ok, expected >= 0);
            if (!ok || expected == 0) continue;
            ++found;
            EXPECT_EQ(result.Steps, expected);
            EXPECT_EQ(result.Cost, expected);
            EXPECT_EQ(Replay(map, result), expected);
            EXPECT_EQ(result.Cells[map.TargetPos.X][map.TargetPos.Y].X, expected);
            // The node count's lower bound is checked only for the two breadth-first searches.
            if (s != &kAStar4) {
                EXPECT_GE(result.SearchedNodes, expected);
            }
        }
    }
    // Over 400 successful non-trivial runs out of 1200.
    EXPECT_GT(found, 400);  // the sample is not all walled in
}

TEST(MoveSearchesOnRandomMaps, DigitsNeverHangOrLeaveTheGrid) {
    std::mt19937 rng(7);
    int found = 0;
    for (int i = 0; i < 200; ++i) {
        TMapData map = RandomMap(rng);
        // About one value in five becomes 0..9, so walls and digits may land anywhere, the man's
        // cell included.
        for (auto& row : map.Map)
            for (auto& v : row)
                if (rng() % 5 == 0) v = int32_t(rng() % 10);
        for (const NamedSearch* s : {&kBFS4, &kAStar4, &kBFS8}) {
            TSearchedMap result = ResultFor(map);
            if (s->run(map, result) && !result.PathText.empty()) {
                ++found;
                EXPECT_EQ(result.Path[0], map.TargetPos) << s->name;
                // Diagonal moves spell more than one character, so for BFS8 Path is held to Steps
                // rather than to the text length.
                EXPECT_EQ(int32_t(result.Path.size()), s->diagonal ? result.Steps : int32_t(result.PathText.size()));
            }
        }
    }
    EXPECT_GT(found, 200);  // the sample is not all walled in
}

TEST(MoveSearchesOnALargeOpenMap, StayExactWhereAFixedRingWouldOverflow) {
    // From the middle of an open 600 x 600 map the front holds more than 2048 cells.
    TMapData map = OpenMap(600, 600);
    map.SokoPos = {300, 300};
    map.TargetPos = {599, 0};
    for (const NamedSearch* s : {&kBFS4, &kAStar4, &kBFS8}) {
        TSearchedMap result = ResultFor(map);
        ASSERT_TRUE(s->run(map, result)) << s->name;
        // From (300, 300) to (599, 0): four-way needs 299 + 300 = 599 moves; eight-way needs
        // max(299, 300) = 300.
        EXPECT_EQ(result.Steps, s->diagonal ? 300 : 299 + 300) << s->name;
        EXPECT_EQ(Replay(map, result), result.Steps) << s->name;
    }
    TSearchedMap result = ResultFor(map);
    // (0, 0) is 300 + 300 = 600 moves away, more than the other three corners at 599 or 598.
    map.TargetPos = {0, 0};  // the one farthest cell: found as the last cell entered
    ASSERT_TRUE(MoveSearchBFS4(map, result));
    // 600 * 600 = 359999 other cells plus the start, which, entered at distance 0 with the free
    // mark, is entered again from a neighbour.
    EXPECT_EQ(result.SearchedNodes, 600 * 600);  // every cell once and the start once more
}

}  // namespace
