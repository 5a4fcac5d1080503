// Playing a level by hand: single steps on a small fixture, walks and drags checked by replaying
// their letters, drags against a plain search over (box cell, man cell) on random levels, and the
// moves so far kept in step with undo, redo, a restart and other edits.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "LevelBoxes.h"
#include "LevelOracle.h"
#include "LevelPlay.h"
#include "LurdReplay.h"
#include "RandomMaps.h"
#include "WorkspaceFixture.h"

namespace {

using namespace kestrow;
using workspacetest::PictureMap;

// An open 8 x 8 floor with one wall at (3, 5); the chosen box at (3, 4) and four other boxes.
TMapData StepFixture(TPoint man) {
    TMapData map = PictureMap(8, 8, {"........", "........", "........", ".....#.."});
    map.SokoPos = man;
    map.BoxPos = {3, 4};
    map.TargetPos = {7, 7};
    map.Level.OtherBoxes = {{0, 7}, {2, 3}, {3, 1}, {3, 2}};
    map.Level.Goals = {{6, 6}, {7, 7}};
    return map;
}

TEST(LevelPlayTest, AStepWalksOrPushesOneBoxOntoAFreeCell) {
    const struct {
        const char* what;
        TPoint man;
        char direction;
        std::string letters;  // empty: refused
        TPoint boxFrom{-1, -1}, boxTo{-1, -1};
    } cases[] = {
        {"walk", {3, 3}, 'd', "d"},
        {"push another box", {3, 3}, 'u', "U", {2, 3}, {1, 3}},
        {"push the chosen box", {2, 4}, 'D', "D", {3, 4}, {4, 4}},
        {"push into a wall", {3, 3}, 'r', ""},
        {"push into a second box", {3, 3}, 'l', ""},
        {"push off the grid", {0, 6}, 'r', ""},
        {"walk off the grid", {0, 0}, 'u', ""},
        {"walk into a wall", {4, 5}, 'u', ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TMapData map = StepFixture(c.man);
        MapWorkspace workspace = workspacetest::OpenedWorkspace(map);
        const TLevelItems opened = workspace.MapInfo().Level;
        const TPlayMove move = StepMan(workspace.MapInfo(), workspace.Lurd(), c.direction);
        ASSERT_EQ(move.Made, !c.letters.empty()) << move.Why;
        if (!move.Made) {
            EXPECT_FALSE(move.Why.empty());
            EXPECT_TRUE(move.Edit.Empty());
            continue;
        }
        EXPECT_EQ(move.Letters, c.letters);
        workspace.Apply(move.Edit);
        const TLurdReplay replay = ReplayLurd(map, c.letters);
        EXPECT_EQ(workspace.MapInfo().SokoPos, replay.Man);
        EXPECT_EQ(workspace.Lurd(), c.letters);
        if (c.boxFrom.X >= 0) {
            std::vector<TPoint> boxes = map.Level.OtherBoxes;
            boxes.push_back(map.BoxPos);
            std::replace(boxes.begin(), boxes.end(), c.boxFrom, c.boxTo);
            std::vector<TPoint> now = workspace.MapInfo().Level.OtherBoxes;
            now.push_back(workspace.MapInfo().BoxPos);
            std::sort(boxes.begin(), boxes.end(), [](TPoint a, TPoint b) { return a.X * 8 + a.Y < b.X * 8 + b.Y; });
            std::sort(now.begin(), now.end(), [](TPoint a, TPoint b) { return a.X * 8 + a.Y < b.X * 8 + b.Y; });
            EXPECT_EQ(now, boxes);
            EXPECT_NE(workspace.CellState(c.boxTo.X, c.boxTo.Y), csRoad);
        }
        // Undone, the map and the moves are as before.
        workspace.Revert(move.Edit);
        EXPECT_EQ(workspace.MapInfo().SokoPos, map.SokoPos);
        EXPECT_EQ(workspace.MapInfo().BoxPos, map.BoxPos);
        EXPECT_EQ(workspace.MapInfo().Level, opened);
        EXPECT_EQ(workspace.Lurd(), "");
    }
}

TEST(LevelPlayTest, AWalkAndADragReplayToWhereTheModelSays) {
    const TMapData map = StepFixture({3, 3});
    const TPlayMove walk = WalkTo(map, "", {6, 6});
    ASSERT_TRUE(walk.Made) << walk.Why;
    EXPECT_EQ(walk.Letters.size(), 6u);  // the fewest moves on the open floor below
    const TLurdReplay walked = ReplayLurd(map, walk.Letters);
    EXPECT_TRUE(walked.Legal) << walked.Why;
    EXPECT_EQ(walked.Pushes, 0);
    EXPECT_EQ(walk.Edit.NewPoints.Soko, (TPoint{6, 6}));

    for (const TPoint blocked : {TPoint{3, 5}, TPoint{2, 3}, TPoint{3, 4}}) {
        const TPlayMove refused = WalkTo(map, "", blocked);
        EXPECT_FALSE(refused.Made) << blocked.X << "," << blocked.Y;
        EXPECT_FALSE(refused.Why.empty());
    }

    // Another box dragged past the chosen one: every push legal, the box where it was asked.
    for (const bool movesFirst : {false, true}) {
        const TPlayMove drag = DragBox(map, "ru", {2, 3}, {6, 6}, movesFirst);
        ASSERT_TRUE(drag.Made) << drag.Why;
        const TLurdReplay dragged = ReplayLurd(map, drag.Letters);
        ASSERT_TRUE(dragged.Legal) << dragged.Why << " in " << drag.Letters;
        EXPECT_EQ(dragged.Man, drag.Edit.NewPoints.Soko);
        EXPECT_EQ(drag.Edit.NewPoints.Box, map.BoxPos);
        ASSERT_TRUE(drag.Edit.Level);
        const std::vector<TPoint>& others = drag.Edit.Level->New.OtherBoxes;
        EXPECT_NE(std::find(others.begin(), others.end(), TPoint{6, 6}), others.end());
        ASSERT_TRUE(drag.Edit.Lurd);
        EXPECT_EQ(drag.Edit.Lurd->Kept, 2u);
        EXPECT_EQ(drag.Edit.Lurd->New, drag.Letters);
    }

    // A box in a corner goes nowhere; asked to, nothing changes.
    TMapData corner = map;
    corner.Level.OtherBoxes = {{0, 7}};
    const TPlayMove stuck = DragBox(corner, "", {0, 7}, {5, 5}, false);
    EXPECT_FALSE(stuck.Made);
    EXPECT_EQ(stuck.Why, "The box at (0, 7) cannot be pushed to (5, 5)");
    EXPECT_TRUE(stuck.Edit.Empty());
}

// Each other box keeps its place in the list, and so its number, wherever the text pushes it.
TEST(LevelPlayTest, TextsThatMoveManyBoxesKeepEachOtherBoxInItsPlace) {
    const auto readingOrder = [](TPoint a, TPoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; };
    std::mt19937 rng(3);
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        TMapData level = searchtest::RandomWalls(8, 8, 10, seed);
        std::vector<TPoint> free = searchtest::CellsHolding(level, 1);
        std::shuffle(free.begin(), free.end(), rng);
        level.SokoPos = free[0];
        level.BoxPos = free[1];
        // In any order, as a hand-written map file may list them; every other seed in reading order.
        level.Level.OtherBoxes.assign(free.begin() + 2, free.begin() + 12);
        if (seed % 2 == 0) std::sort(level.Level.OtherBoxes.begin(), level.Level.OtherBoxes.end(), readingOrder);
        // Letters kept while they are legal, pushing whatever box stands ahead.
        std::string text;
        for (int i = 0; i < 60; ++i) {
            const char step = "lurd"[rng() % 4];
            for (const char letter : {char(std::toupper(step)), step})
                if (ReplayLurd(level, text + letter).Legal) {
                    text += letter;
                    break;
                }
        }
        if (text.empty()) continue;  // the man walled in
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + text);
        const TPlayMove played = PlayText(level, "", text);
        ASSERT_TRUE(played.Made) << played.Why;
        std::vector<TPoint> expected = ReplayLurd(level, text).Boxes;
        expected.erase(expected.begin());  // the chosen box; the others in the list's order
        MapWorkspace workspace = workspacetest::OpenedWorkspace(level);
        workspace.Apply(played.Edit);
        EXPECT_EQ(workspace.MapInfo().Level.OtherBoxes, expected);
    }
}

TEST(LevelPlayTest, DragsMatchAPlainSearchWithTheOtherBoxesFixed) {
    int found = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const TMapData map = leveltest::RandomLevel(seed);
        // The first other box is dragged onto the end point; it becomes the one the oracle pushes.
        const TPoint box = map.Level.OtherBoxes.front();
        TMapData chosen = map;
        ChooseOtherBox(chosen, box);
        for (const bool movesFirst : {false, true}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (movesFirst ? " BM" : " BP"));
            const leveltest::TPushOptimum best = leveltest::BruteForcePush(chosen, movesFirst);
            const TPlayMove drag = DragBox(map, "", box, map.TargetPos, movesFirst);
            ASSERT_EQ(drag.Made, best.found) << drag.Why;
            if (!best.found) continue;
            ++found;
            const TPlayCount count = CountPlay(drag.Letters);
            EXPECT_EQ(count.Pushes, best.pushes);
            EXPECT_EQ(count.Moves, best.moves);
            const TLurdReplay replay = ReplayLurd(map, drag.Letters);
            ASSERT_TRUE(replay.Legal) << replay.Why;
            EXPECT_NE(std::find(replay.Boxes.begin(), replay.Boxes.end(), map.TargetPos), replay.Boxes.end());
        }
    }
    EXPECT_GE(found, 20);  // enough of the drags can be made for the comparison to mean something
}

// Two boxes, two goals, each two cells to the right of its box; the man left of the first box.
TMapData TwoGoalLevel() {
    TMapData map = PictureMap(8, 8, {"########", "#@$    #", "#      #", "########"});
    map.Level.OtherBoxes = {{2, 3}};
    map.Level.Goals = {{1, 4}, {2, 5}};
    map.TargetPos = {1, 4};
    return map;
}

TEST(LevelPlayTest, MovesSoFarFollowUndoRestartAndEditsUntilSolved) {
    const TMapData start = TwoGoalLevel();
    MapWorkspace workspace = workspacetest::OpenedWorkspace(start);
    const TLevelItems opened = workspace.MapInfo().Level;
    std::vector<TMapEdit> steps;
    const auto play = [&](TPlayMove move) {
        ASSERT_TRUE(move.Made) << move.Why;
        workspace.Apply(move.Edit);
        steps.push_back(std::move(move.Edit));
    };
    play(StepMan(workspace.MapInfo(), workspace.Lurd(), 'r'));
    play(StepMan(workspace.MapInfo(), workspace.Lurd(), 'r'));
    EXPECT_FALSE(LevelSolved(workspace.MapInfo()));
    // A text with an illegal step names it and changes nothing.
    const TPlayMove illegal = PlayText(workspace.MapInfo(), workspace.Lurd(), "l u");
    EXPECT_FALSE(illegal.Made);
    EXPECT_EQ(illegal.Why.rfind("Step 2 ('u'): ", 0), 0u) << illegal.Why;
    EXPECT_EQ(PlayText(workspace.MapInfo(), workspace.Lurd(), "l\xE9").Why,
              "Step 2 ('\\xE9'): '\\xE9' is not a move (l, u, r, d) or a push (L, U, R, D)");
    play(PlayText(workspace.MapInfo(), workspace.Lurd(), "l d\nRR"));
    EXPECT_EQ(workspace.Lurd(), "RRldRR");
    EXPECT_TRUE(LevelSolved(workspace.MapInfo()));
    EXPECT_EQ(CountPlay(workspace.Lurd()).Pushes, 4);

    // Undo takes the letters back with the map; redo brings both again.
    workspace.Revert(steps.back());
    EXPECT_EQ(workspace.Lurd(), "RR");
    EXPECT_FALSE(LevelSolved(workspace.MapInfo()));
    workspace.Apply(steps.back());
    EXPECT_EQ(workspace.Lurd(), "RRldRR");

    // A restart goes back to where the moves began, and is undone as one step.
    const TPlayMove restart = Restart(workspace.MapInfo(), workspace.Lurd());
    ASSERT_TRUE(restart.Made);
    workspace.Apply(restart.Edit);
    EXPECT_EQ(workspace.Lurd(), "");
    EXPECT_EQ(workspace.MapInfo().SokoPos, start.SokoPos);
    EXPECT_EQ(workspace.MapInfo().BoxPos, start.BoxPos);
    EXPECT_EQ(workspace.MapInfo().Level, opened);
    workspace.Revert(restart.Edit);
    EXPECT_EQ(workspace.Lurd(), "RRldRR");
    EXPECT_TRUE(LevelSolved(workspace.MapInfo()));

    // An edit of the map starts the play afresh; undone, the moves are back.
    const TMapEdit wall = workspace.Paint(6, 6, TPaintTool::Wall);
    EXPECT_EQ(workspace.Lurd(), "");
    workspace.Revert(wall);
    EXPECT_EQ(workspace.Lurd(), "RRldRR");
}

TEST(LevelPlayTest, JoinedEditsKeepTheMovesOfBoth) {
    // "xy" -> "xyab" -> "xyacd", and "xy" -> "xyab" -> "xz".
    const auto edit = [](size_t kept, std::string old, std::string now) {
        TMapEdit e;
        e.Lurd = std::make_shared<const TLurdChange>(TLurdChange{kept, std::move(old), std::move(now)});
        return e;
    };
    const struct {
        TMapEdit next;
        size_t kept;
        std::string old, now;
    } cases[] = {{edit(3, "b", "cd"), 2, "", "acd"}, {edit(1, "yab", "z"), 1, "y", "z"}};
    for (const auto& c : cases) {
        TMapEdit first = edit(2, "", "ab");
        first.Append(c.next);
        ASSERT_TRUE(first.Lurd);
        EXPECT_EQ(first.Lurd->Kept, c.kept);
        EXPECT_EQ(first.Lurd->Old, c.old);
        EXPECT_EQ(first.Lurd->New, c.now);
    }
}

}  // namespace
