// What the workspace tells its view: the cells whose display may have changed, and a new size.

#include <set>

#include "LevelPlay.h"
#include "WorkspaceFixture.h"

namespace {

using namespace workspacetest;
using kestrow::TCellRect;
using kestrow::TWorkspaceChange;

// Each test starts on a 60 by 50 map whose picture puts the start at (1, 1), a wall at (1, 5), the
// box at (2, 2) and the end at (4, 4). Every change the workspace tells after that is kept in
// `told`, in order.
class ChangeTest : public testing::Test {
protected:
    void SetUp() override {
        w = OpenedWorkspace(PictureMap(60, 50, {"", ".@...#", "..$", "", "....+"}));
        // The listener is set after the map is opened, so the opening's own change never reaches
        // `told`.
        w.SetListener([this](const TWorkspaceChange& change) { told.push_back(change); });
    }

    /// The cells told, each once, when no change covered the whole map or a new size.
    std::set<std::pair<int, int>> CellsTold() const {
        // Overlapping blocks from several changes merge here, because the set keeps each cell
        // once.
        std::set<std::pair<int, int>> cells;
        for (const TWorkspaceChange& change : told) {
            EXPECT_FALSE(change.SizeChanged);
            // Each small edit must tell a block of at most four cells, so a whole-map change fails
            // this check.
            EXPECT_LE(change.Cells.Rows * change.Cells.Cols, 4) << "a small edit told a large block";
            for (int r = change.Cells.Row; r < change.Cells.Row + change.Cells.Rows; ++r)
                for (int c = change.Cells.Col; c < change.Cells.Col + change.Cells.Cols; ++c) cells.insert({r, c});
        }
        return cells;
    }
    /// One change told, covering the whole map.
    void ExpectWholeMapTold(bool sizeChanged) {
        ASSERT_FALSE(told.empty());
        const TWorkspaceChange& last = told.back();
        // Rows come first in the block, so a map 60 wide and 50 high is told as {0, 0, 50, 60}.
        EXPECT_EQ(last.Cells, (TCellRect{0, 0, w.MapInfo().Height, w.MapInfo().Width}));
        EXPECT_EQ(last.SizeChanged, sizeChanged);
        // The list is cleared so that the next command is checked on its own.
        told.clear();
    }

    MapWorkspace w;
    std::vector<TWorkspaceChange> told;
};

using Cells = std::set<std::pair<int, int>>;

TEST_F(ChangeTest, PaintingTellsThePaintedCellAndThePointsOnly) {
    w.Paint(7, 7, TPaintTool::Wall);
    // The wall's cell is told, and with it each point's cell, although none of the points moved.
    EXPECT_EQ(CellsTold(), (Cells{{7, 7}, {1, 1}, {2, 2}, {4, 4}}));
    told.clear();
    w.Paint(40, 50, TPaintTool::Start);  // the start leaves (1, 1)
    // (1, 1) is still told, as the cell the start left, along with the new start and the unmoved
    // box and end.
    EXPECT_EQ(CellsTold(), (Cells{{40, 50}, {1, 1}, {2, 2}, {4, 4}}));
    told.clear();
    MapWorkspaceTestAccess::MarkPoints(w);
    // Marking the points again tells only the cells the three points now hold.
    EXPECT_EQ(CellsTold(), (Cells{{40, 50}, {2, 2}, {4, 4}}));
}

TEST_F(ChangeTest, RandomPointsTellTheCellsLeftAndTaken) {
    ScriptedRandom random{{10, 11, 12, 13, 14, 15}};
    w.RandomPoints(random.Source());
    // The draws go in pairs, row then column, for the start, the box and the end in turn. The
    // three new cells are told along with the three old ones.
    EXPECT_EQ(CellsTold(), (Cells{{1, 1}, {2, 2}, {4, 4}, {10, 11}, {12, 13}, {14, 15}}));
}

TEST_F(ChangeTest, WholeMapCommandsTellTheWholeMap) {
    w.ClearAll();
    ExpectWholeMapTold(false);
    ScriptedRandom random;
    w.RandomWalls(random.Source());
    ExpectWholeMapTold(false);
    w.Reset();
    ExpectWholeMapTold(false);
    // A loaded map of the same size is told as the whole map, but without a new size.
    w.ApplyLoadedMap(PictureMap(60, 50, {"@.+"}));
    ExpectWholeMapTold(false);
    w.Search(kestrow::TSearchKind::Move, kestrow::SearchAt(kestrow::TSearchKind::Move, 0), false);
    ExpectWholeMapTold(false);
}

TEST_F(ChangeTest, ANewSizeIsToldWithTheWholeMapOfThatSize) {
    w.Resize(70, 50);
    ExpectWholeMapTold(true);
    w.ApplyLoadedMap(PictureMap(9, 8, {}));
    ExpectWholeMapTold(true);
    w.BuildEmptyMap(12, 10);
    ExpectWholeMapTold(true);
    w.Resize(12, 10);  // the size it has: nothing to tell
    EXPECT_TRUE(told.empty());
}

TEST_F(ChangeTest, UndoingAPaintTellsItsCellsAndUndoingAResizeTheNewSize) {
    const kestrow::TMapEdit paint = w.Paint(7, 7, TPaintTool::Wall);
    told.clear();
    // Undoing the paint tells the same cells the paint told.
    w.Revert(paint);
    EXPECT_EQ(CellsTold(), (Cells{{7, 7}, {1, 1}, {2, 2}, {4, 4}}));
    told.clear();
    const kestrow::TMapEdit resize = w.Resize(20, 20);
    told.clear();
    w.Revert(resize);
    ExpectWholeMapTold(true);
    EXPECT_EQ(w.MapInfo().Width, 60);
}

TEST_F(ChangeTest, APushOnALevelTellsTheCellsTheManAndTheBoxLeftAndTookNotEveryBox) {
    // Sixty boxes on row 10, sixty goals on row 11: a push down moves one box onto a goal.
    TMapData level = PictureMap(60, 50, {"", "", "..$", "", "....+"});
    level.SokoPos = {9, 5};
    for (int32_t c = 0; c < 60; ++c) {
        level.Level.OtherBoxes.push_back({10, c});
        level.Level.Goals.push_back({11, c});
    }
    w.ApplyLoadedMap(level);
    told.clear();
    // The man at (9, 5) steps down into the box at (10, 5), which moves onto the goal at (11, 5).
    const kestrow::TPlayMove push = kestrow::StepMan(w.MapInfo(), w.Lurd(), 'd');
    ASSERT_TRUE(push.Made) << push.Why;
    w.Apply(push.Edit);
    const Cells moved{{9, 5}, {10, 5}, {11, 5}, {2, 2}, {4, 4}};
    // Besides the three cells of the push, the box point (2, 2) and the end (4, 4) are told again.
    // None of the other 59 boxes is told.
    EXPECT_EQ(CellsTold(), moved);
    EXPECT_EQ(w.CellState(10, 5), csStart);
    EXPECT_EQ(w.CellState(11, 5), csOtherBox);
    told.clear();
    w.Revert(push.Edit);
    // Undoing the push tells the same five cells and puts the box back on (10, 5).
    EXPECT_EQ(CellsTold(), moved);
    EXPECT_EQ(w.CellState(10, 5), csOtherBox);
    EXPECT_EQ(w.CellState(11, 5), csRoad);
}

}  // namespace
