// Every search sees a level's other boxes where they stand: the push searches against a plain
// search over (box cell, man cell) with the other boxes fixed, the move searches against a plain
// breadth-first search, both replayed; and the workspace's undo history keeps the level's boxes.

#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <random>
#include <tuple>

#include "LevelBoxes.h"
#include "LevelPlay.h"
#include "LevelOracle.h"
#include "PathReplay.h"
#include "RandomMaps.h"
#include "SearchRun.h"
#include "TestLevels.h"
#include "WorkspaceFixture.h"
#include "XsbLevels.h"

namespace {

using namespace kestrow;

using leveltest::BruteForcePush;
using leveltest::RandomLevel;
using leveltest::TPushOptimum;
using leveltest::WalledByHand;

bool Open(const TMapData& map, int32_t r, int32_t c) {
    const bool box = std::any_of(map.Level.OtherBoxes.begin(), map.Level.OtherBoxes.end(),
                                 [&](TPoint b) { return b.X == r && b.Y == c; });
    return r >= 0 && c >= 0 && r < map.Height && c < map.Width && map.Map[size_t(r)][size_t(c)] != 0 && !box;
}

TEST(LevelSearchTest, PushSearchesMatchAPlainSearchWithTheOtherBoxesFixed) {
    int found = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        const TMapData map = RandomLevel(seed);
        for (const char* name : {"push-bfs", "push-astar"})
            for (const bool movesFirst : {false, true}) {
                SCOPED_TRACE(std::string(name) + (movesFirst ? " BM" : " BP") + ", seed " + std::to_string(seed));
                const TPushOptimum best = BruteForcePush(map, movesFirst);
                const TSearchOutcome run = RunRepeated(map, *FindSearch(name), movesFirst, 1);
                ASSERT_EQ(run.Report.Found, best.found);
                if (!best.found) continue;
                ++found;
                EXPECT_EQ(run.Result.Steps, best.pushes);
                EXPECT_EQ(int32_t(run.Result.PathText.size()), best.moves);
                const searchtest::TReplay replay = searchtest::ReplayPushPath(WalledByHand(map), run.Result.PathText);
                EXPECT_EQ(replay.problem, "") << run.Result.PathText;
            }
    }
    EXPECT_GE(found, 40);  // enough of the random levels have an answer for the comparison to mean something
}

// The fewest moves from the start to the end on `walled`, or -1.
int32_t FewestMoves(const TMapData& walled) {
    const int32_t w = walled.Width;
    std::vector<int32_t> distance(size_t(w) * size_t(walled.Height), -1);
    std::queue<int32_t> open;
    distance[size_t(walled.SokoPos.X * w + walled.SokoPos.Y)] = 0;
    open.push(walled.SokoPos.X * w + walled.SokoPos.Y);
    const int dr[4] = {0, -1, 0, 1}, dc[4] = {-1, 0, 1, 0};
    while (!open.empty()) {
        const int32_t cell = open.front();
        open.pop();
        for (int d = 0; d < 4; ++d) {
            const int32_t r = cell / w + dr[d], c = cell % w + dc[d];
            if (!Open(walled, r, c) || distance[size_t(r * w + c)] >= 0) continue;
            distance[size_t(r * w + c)] = distance[size_t(cell)] + 1;
            open.push(r * w + c);
        }
    }
    return distance[size_t(walled.TargetPos.X * w + walled.TargetPos.Y)];
}

TEST(LevelSearchTest, MoveSearchesWalkAroundTheOtherBoxes) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        const TMapData map = RandomLevel(seed);
        TMapData walled = WalledByHand(map);
        walled.Map[size_t(map.BoxPos.X)][size_t(map.BoxPos.Y)] = 0;
        const int32_t fewest = FewestMoves(walled);
        for (const TSearchEntry& search : SearchCatalog()) {
            if (search.Kind != TSearchKind::Move) continue;
            SCOPED_TRACE(std::string(search.CliName) + ", seed " + std::to_string(seed));
            const TSearchOutcome run = RunRepeated(map, search, false, 1);
            if (search.CliName == "bfs4" || search.CliName == "astar4") {
                ASSERT_EQ(run.Report.Found, fewest >= 0);
                if (run.Report.Found) {
                    EXPECT_EQ(int32_t(run.Result.PathText.size()), fewest);
                }
            }
            if (run.Report.Found) {
                EXPECT_EQ(searchtest::ReplayMovePath(walled, run.Result.PathText).problem, "") << run.Result.PathText;
            }
        }
    }
}

using leveltest::kTwoBoxesInARow;

TEST(LevelSearchTest, TheFirstBoxOfARowOfTwoGoesRoundTheSecond) {
    const TXsbCollection level = ParseXsb(kTwoBoxesInARow, "row.xsb");
    const TMapData map = XsbLevelMap(level, 1, {TPoint{4, 3}, TPoint{2, 4}}).Map;
    ASSERT_EQ(map.Level.OtherBoxes, (std::vector<TPoint>{{2, 4}, {4, 4}}));
    for (const char* name : {"push-bfs", "push-astar"}) {
        SCOPED_TRACE(name);
        // The goal (2, 4) holds a box of its own: no push path ends there.
        EXPECT_FALSE(RunRepeated(map, *FindSearch(name), false, 1).Report.Found);
    }
    const TMapData free = XsbLevelMap(level, 1, {TPoint{4, 3}, TPoint{5, 5}}).Map;
    for (const char* name : {"push-bfs", "push-astar"}) {
        SCOPED_TRACE(name);
        const TSearchOutcome run = RunRepeated(free, *FindSearch(name), false, 1);
        ASSERT_TRUE(run.Report.Found);
        EXPECT_EQ(searchtest::ReplayPushPath(WalledByHand(free), run.Result.PathText).problem, "")
            << run.Result.PathText;
        TMapData blind = free;
        blind.Level = {};
        EXPECT_NE(RunRepeated(blind, *FindSearch(name), false, 1).Result.PathText, run.Result.PathText);
    }
}

TEST(LevelSearchTest, ChoosingABoxIsOneUndoStepAndTheHintCountsTheBoxes) {
    MapWorkspace workspace;
    workspace.BuildEmptyMap(8, 8);
    TMapData level = XsbLevelMap(ParseXsb(kTwoBoxesInARow, "row.xsb"), 1).Map;
    const TMapEdit opened = workspace.ApplyLoadedMap(level);
    EXPECT_EQ(LevelItemsNote(workspace.MapInfo()), "Box 2 of 3, goal 1 of 3");

    const TMapEdit chosen = workspace.Paint(2, 4, TPaintTool::Box);
    EXPECT_EQ(workspace.MapInfo().BoxPos, (TPoint{2, 4}));
    EXPECT_EQ(workspace.MapInfo().Level.OtherBoxes, (std::vector<TPoint>{{4, 3}, {4, 4}}));
    EXPECT_EQ(LevelItemsNote(workspace.MapInfo()), "Box 1 of 3, goal 1 of 3");
    EXPECT_EQ(workspace.CellState(4, 3), csOtherBox);
    EXPECT_EQ(workspace.CellState(2, 4), csBox);

    // A wall over a box takes it away, and the count with it; undone, the box is back.
    const TMapEdit walled = workspace.Paint(4, 4, TPaintTool::Wall);
    EXPECT_EQ(workspace.MapInfo().Level.OtherBoxes, (std::vector<TPoint>{{4, 3}}));
    EXPECT_EQ(LevelItemsNote(workspace.MapInfo()), "Box 1 of 2, goal 1 of 3");
    workspace.Revert(walled);
    workspace.Revert(chosen);
    EXPECT_EQ(workspace.MapInfo().BoxPos, level.BoxPos);
    EXPECT_EQ(ChosenBoxNumber(workspace.MapInfo()), 2);
    EXPECT_EQ(workspace.CellState(2, 4), csOtherBox);
    workspace.Revert(opened);
    EXPECT_TRUE(workspace.MapInfo().Level.Empty());
    EXPECT_EQ(workspace.CellState(2, 4), csRoad);
}

// The level read numbers its boxes in reading order: (2, 4) is 1, (4, 3) 2 (chosen), (4, 4) 3.
// Wherever the box tool or a push takes a box, it keeps that number; a box taken away moves those
// after it up one.
TEST(LevelSearchTest, EachBoxKeepsItsNumberWhereverItGoes) {
    MapWorkspace workspace;
    workspace.BuildEmptyMap(8, 8);
    workspace.ApplyLoadedMap(XsbLevelMap(ParseXsb(kTwoBoxesInARow, "row.xsb"), 1).Map);
    const auto number = [&] { return ChosenBoxNumber(workspace.MapInfo()); };
    const auto box = [&](int32_t row, int32_t col) { workspace.Paint(row, col, TPaintTool::Box); };

    box(4, 4);
    EXPECT_EQ(number(), 3);
    box(1, 1);  // box 3 moved ahead of the others in reading order
    EXPECT_EQ(number(), 3);
    box(4, 3);
    EXPECT_EQ(number(), 2);
    box(1, 1);
    EXPECT_EQ(number(), 3);

    // Box 3 back on its cell, box 1 chosen; box 3, pushed up past box 2's row in play, is still box 3.
    box(4, 4);
    box(2, 4);
    EXPECT_EQ(number(), 1);
    const TPlayMove pushed = PlayText(workspace.MapInfo(), workspace.Lurd(), "drrU");
    ASSERT_TRUE(pushed.Made) << pushed.Why;
    workspace.Apply(pushed.Edit);
    box(4, 3);
    EXPECT_EQ(number(), 2);
    box(3, 4);
    EXPECT_EQ(number(), 3);

    // Box 1 walled in: the others move up one, the chosen box too.
    workspace.Paint(2, 4, TPaintTool::Wall);
    EXPECT_EQ(number(), 2);
    EXPECT_EQ(BoxCount(workspace.MapInfo()), 2);
}

}  // namespace
