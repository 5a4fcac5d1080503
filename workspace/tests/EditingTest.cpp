// The editing commands' rules: painting, sizes, Clear All, Reset Map, the random commands,
// opening a map and the point marks.

#include <random>

#include "WorkspaceFixture.h"

namespace {

using namespace workspacetest;
using Access = MapWorkspaceTestAccess;

// State reads what the display shows. Value reads the raw map number, row then column; these tests
// take 0 as a wall and 1 as a free cell.
int State(const MapWorkspace& w, int row, int col) { return w.CellState(row, col); }
int Value(const MapWorkspace& w, int row, int col) { return w.MapInfo().Map[size_t(row)][size_t(col)]; }

// The width comes first, then the height, so the defaults give 60 columns and 50 rows.
MapWorkspace EmptyWorkspace(int32_t width = 60, int32_t height = 50) {
    MapWorkspace workspace;
    workspace.BuildEmptyMap(width, height);
    return workspace;
}

// Random Wall walls the cell under the start, then the start moves on to `next`: the cell it
// left shows free over its wall.
void LeaveWalledCell(MapWorkspace& w, TPoint cell, TPoint next) {
    // TPoint's X is the row and Y the column throughout these tests.
    w.Paint(cell.X, cell.Y, TPaintTool::Start);
    ScriptedRandom random;
    // Random Wall takes one draw per cell, row by row. Every cell before `cell` (index row * Width
    // + column) draws 99, which never walls, and `cell` itself draws 0, which does. For (20, 30)
    // on a map 60 wide, that is 1230 draws of 99 and then the 0.
    random.answers.assign(size_t(cell.X * w.MapInfo().Width + cell.Y), 99);
    random.answers.push_back(0);
    w.RandomWalls(random.Source());
    // Moving the start away leaves the walled cell showing free, while its map value stays 0.
    w.Paint(next.X, next.Y, TPaintTool::Start);
}

TEST(BuildTest, AnEmptyMapOfTheSizeAskedWithNoPointAndNoResult) {
    // A freshly built map has every cell at 1 and showing road. The result's Width and Height stay
    // 0, although its Cells grid already has 50 rows of 60.
    const MapWorkspace w = EmptyWorkspace();
    EXPECT_EQ(w.MapInfo().Width, 60);
    EXPECT_EQ(w.MapInfo().Height, 50);
    EXPECT_EQ(w.MapInfo().SokoPos, kUnset);
    EXPECT_EQ(w.MapInfo().BoxPos, kUnset);
    EXPECT_EQ(w.MapInfo().TargetPos, kUnset);
    EXPECT_EQ(w.Searched().Width, 0);
    EXPECT_EQ(w.Searched().Height, 0);
    ASSERT_EQ(w.Searched().Cells.size(), 50u);
    EXPECT_EQ(w.Searched().Cells[0].size(), 60u);
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 60; ++c) ASSERT_TRUE(Value(w, r, c) == 1 && State(w, r, c) == csRoad);

    MapWorkspace unbuilt;
    EXPECT_FALSE(unbuilt.Built());
    // A width of 7 and a height of 1001 are out of range, and a refused size leaves the workspace
    // unbuilt.
    EXPECT_THROW(unbuilt.BuildEmptyMap(7, 50), std::out_of_range);
    EXPECT_THROW(unbuilt.BuildEmptyMap(60, 1001), std::out_of_range);
    EXPECT_FALSE(unbuilt.Built());
}

TEST(PaintTest, EachToolPaintsItsCellAndPointsNeverShareOne) {
    MapWorkspace w = EmptyWorkspace();
    w.Paint(2, 3, TPaintTool::Wall);
    EXPECT_EQ(Value(w, 2, 3), 0);
    EXPECT_EQ(State(w, 2, 3), csWall);

    // A point painted on a wall frees the cell.
    w.Paint(2, 3, TPaintTool::Start);
    EXPECT_EQ(w.MapInfo().SokoPos, (TPoint{2, 3}));
    EXPECT_EQ(Value(w, 2, 3), 1);
    EXPECT_EQ(State(w, 2, 3), csStart);

    // The box painted on the start removes the start.
    w.Paint(2, 3, TPaintTool::Box);
    EXPECT_EQ(w.MapInfo().BoxPos, (TPoint{2, 3}));
    EXPECT_EQ(w.MapInfo().SokoPos, kUnset);
    EXPECT_EQ(State(w, 2, 3), csBox);

    // A point moved leaves a free cell behind; its own tool on it places it again.
    w.Paint(4, 4, TPaintTool::End);
    w.Paint(5, 6, TPaintTool::End);
    EXPECT_EQ(w.MapInfo().TargetPos, (TPoint{5, 6}));
    EXPECT_EQ(State(w, 4, 4), csRoad);
    w.Paint(5, 6, TPaintTool::End);
    EXPECT_EQ(w.MapInfo().TargetPos, (TPoint{5, 6}));
    EXPECT_EQ(State(w, 5, 6), csEnd);

    // Road removes a point; Wall removes one and walls its cell.
    w.Paint(2, 3, TPaintTool::Road);
    EXPECT_EQ(w.MapInfo().BoxPos, kUnset);
    EXPECT_EQ(State(w, 2, 3), csRoad);
    w.Paint(5, 6, TPaintTool::Wall);
    EXPECT_EQ(w.MapInfo().TargetPos, kUnset);
    EXPECT_EQ(State(w, 5, 6), csWall);
}

TEST(PaintTest, MovingAPointLeavesTheMapCellOfItsOldPlaceAlone) {
    // A map cell under a point can only be 1 after painting; a file may leave a 2 there, or
    // Random Wall a wall.
    MapWorkspace w = OpenedWorkspace(PictureMap(8, 8, {"", ".@", "", "...#"}));
    Access::Map(w).Map[1][1] = 2;
    // The start leaves (1, 1). That cell keeps its map value 2 but shows as road, because a
    // non-zero value shows free.
    w.Paint(3, 3, TPaintTool::Start);
    EXPECT_EQ(Value(w, 1, 1), 2);
    EXPECT_EQ(State(w, 1, 1), csRoad);

    Access::Map(w).Map[3][3] = 0;  // walled under the start
    w.Paint(6, 6, TPaintTool::Start);
    EXPECT_EQ(Value(w, 3, 3), 0);
    EXPECT_EQ(State(w, 3, 3), csRoad);  // shown free all the same, until the next reset
}

TEST(PaintTest, ACellOffTheMapIsRefusedAndNothingChanges) {
    MapWorkspace w = EmptyWorkspace(8, 8);
    // A refused paint must leave the revision alone, since ShowOutcome compares a search outcome
    // against this number.
    const uint64_t revision = w.Revision();
    for (auto [r, c] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{8, 0}, std::pair{0, 8}})
        EXPECT_THROW(w.Paint(r, c, TPaintTool::Wall), std::out_of_range) << r << "," << c;
    EXPECT_EQ(w.Revision(), revision);
    // A workspace with no map refuses even (0, 0).
    EXPECT_THROW(MapWorkspace().Paint(0, 0, TPaintTool::Wall), std::out_of_range);
}

TEST(SizeTest, ShrinkingKeepsTheCellsThatRemainAndUnsetsPointsOutside) {
    MapWorkspace w = EmptyWorkspace();
    // The points are placed so that each resize cuts one off: the start at column 45, the box at
    // row 45, and the end inside both.
    w.Paint(10, 20, TPaintTool::Wall);
    w.Paint(5, 45, TPaintTool::Start);
    w.Paint(45, 5, TPaintTool::Box);
    w.Paint(2, 2, TPaintTool::End);
    // This search mark is planted by hand, to check that the cut keeps it.
    Access::Searched(w).Cells[10][20] = {3, 1};

    // Resize takes the width first. Cutting to 40 columns drops the start at column 45 but keeps
    // the box at column 5.
    w.Resize(40, 50);
    EXPECT_EQ(w.MapInfo().Width, 40);
    EXPECT_EQ(w.MapInfo().SokoPos, kUnset);
    EXPECT_EQ(w.MapInfo().BoxPos, (TPoint{45, 5}));
    // Cutting to 30 rows then drops the box at row 45, while the end at (2, 2) survives both cuts.
    w.Resize(40, 30);
    EXPECT_EQ(w.MapInfo().Height, 30);
    EXPECT_EQ(w.MapInfo().BoxPos, kUnset);
    EXPECT_EQ(w.MapInfo().TargetPos, (TPoint{2, 2}));

    const TCellStates shown = ShownStates(w);
    // The map and the shown states are both trimmed to 30 rows of 40.
    for (const auto* rows : {&w.MapInfo().Map, &shown}) {
        ASSERT_EQ(rows->size(), 30u);
        for (const auto& row : *rows) ASSERT_EQ(row.size(), 40u);
    }
    ASSERT_EQ(w.Searched().Cells.size(), 30u);
    EXPECT_EQ(w.Searched().Cells[29].size(), 40u);
    EXPECT_EQ(Value(w, 10, 20), 0);
    EXPECT_EQ(State(w, 10, 20), csWall);
    EXPECT_EQ(w.Searched().Cells[10][20], (TPoint{3, 1}));  // search marks stay
    EXPECT_EQ(w.Searched().Width, 0);                      // the result's size is not the map's
}

TEST(SizeTest, GrowingAddsFreeColumnsOnTheRightAndFreeRowsBelow) {
    MapWorkspace w = EmptyWorkspace();
    // The bottom row is walled so that the test can see the growth leave old cells alone.
    for (int c = 0; c < 60; ++c) w.Paint(49, c, TPaintTool::Wall);
    w.Resize(64, 50);
    w.Resize(64, 52);
    EXPECT_EQ(Value(w, 49, 59), 0);
    for (int c = 60; c < 64; ++c) EXPECT_TRUE(Value(w, 49, c) == 1 && State(w, 49, c) == csRoad) << c;
    for (int r = 50; r < 52; ++r)
        for (int c = 0; c < 64; ++c) ASSERT_TRUE(Value(w, r, c) == 1 && State(w, r, c) == csRoad);
    // New search cells start at {0, 0}.
    EXPECT_EQ(w.Searched().Cells[51][63], (TPoint{0, 0}));
}

TEST(SizeTest, OnlyABuiltMapTakesASizeAndOnlyOneInRange) {
    MapWorkspace unbuilt;
    // On an unbuilt workspace Resize gives an empty edit and changes nothing.
    EXPECT_TRUE(unbuilt.Resize(70, 70).Empty());
    EXPECT_EQ(unbuilt.MapInfo().Width, 0);

    MapWorkspace w = EmptyWorkspace();
    EXPECT_THROW(w.Resize(7, 50), std::out_of_range);
    EXPECT_THROW(w.Resize(60, 1001), std::out_of_range);
    EXPECT_EQ(w.MapInfo().Width, 60);
    // Asking for the size the map already has also gives an empty edit.
    EXPECT_TRUE(w.Resize(60, 50).Empty());
}

TEST(ClearAllTest, FreesEveryCellAndUnsetsThePointsButKeepsTheMarks) {
    // The picture puts a wall at (1, 1), the start at (2, 2), the box at (3, 3), the end at (4, 4)
    // and the value 7 at (5, 5). Clear All sets every one of those cells back to 1.
    MapWorkspace w = OpenedWorkspace(PictureMap(60, 50, {"", ".#", "..@", "...$", "....+", ".....7"}));
    Access::Searched(w).Cells[1][1] = {7, -1};
    w.ClearAll();
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 60; ++c) ASSERT_TRUE(Value(w, r, c) == 1 && State(w, r, c) == csRoad);
    EXPECT_EQ(w.MapInfo().SokoPos, kUnset);
    EXPECT_EQ(w.MapInfo().BoxPos, kUnset);
    EXPECT_EQ(w.MapInfo().TargetPos, kUnset);
    EXPECT_EQ(w.Searched().Cells[1][1], (TPoint{7, -1}));
}

TEST(ResetTest, BeforeAnyResultOnlyMarksThePoints) {
    MapWorkspace w = EmptyWorkspace();
    w.Paint(4, 4, TPaintTool::End);
    w.Paint(2, 2, TPaintTool::Start);
    ScriptedRandom random;
    // The draws are indexed row * 60 + column. A 99 leaves a cell free, while the 0 at index 122
    // walls (2, 2), the start's cell, and the 0 at index 244 walls (4, 4), the end's.
    random.answers.assign(4 * 60 + 5, 99);
    random.answers[2 * 60 + 2] = random.answers[4 * 60 + 4] = 0;
    w.RandomWalls(random.Source());
    EXPECT_EQ(State(w, 2, 2), csWall);  // the points stay, walled over until they are marked again
    EXPECT_EQ(State(w, 4, 4), csWall);
    w.Paint(3, 3, TPaintTool::Start);
    // Painting the start marks the points again, so the end shows over its wall once more.
    EXPECT_EQ(State(w, 4, 4), csEnd);
    EXPECT_EQ(State(w, 2, 2), csRoad);  // the cell the start left shows free, wall or not
    EXPECT_EQ(Value(w, 2, 2), 0);
    // With no result shown yet, Reset only marks the points, so (2, 2) keeps showing road over its
    // wall.
    w.Reset();
    EXPECT_EQ(State(w, 2, 2), csRoad);
    EXPECT_EQ(State(w, 3, 3), csStart);
    EXPECT_EQ(State(w, 4, 4), csEnd);
}

TEST(ResetTest, TakesBackTheMarksAndTheCellsWithinTheLastResultsExtent) {
    MapWorkspace w = EmptyWorkspace();
    // (20, 30) and then (5, 5) are each walled under the start and then left, so both hold 0 but
    // show road.
    LeaveWalledCell(w, {20, 30}, {5, 5});
    LeaveWalledCell(w, {5, 5}, {0, 0});
    w.Paint(1, 1, TPaintTool::Wall);
    w.Paint(3, 3, TPaintTool::End);
    Access::Map(w).Map[4][4] = 5;  // any non-zero value shows as free
    TSearchedMap& result = Access::Searched(w);
    // Two cells are marked as searched. The path runs from the end (entry 0) to the start and
    // passes (2, 2) twice.
    result.Cells[4][4] = result.Cells[6][1] = {1, 0};
    result.Path = {{3, 3}, {2, 2}, {2, 3}, {2, 2}, {0, 0}};
    Access::ShowFound(w);
    // A cell the path passes twice shows csPathAgain.
    EXPECT_EQ(State(w, 2, 2), csPathAgain);
    EXPECT_EQ(State(w, 2, 3), csPath);
    EXPECT_EQ(State(w, 4, 4), csSearched);
    EXPECT_EQ(State(w, 0, 0), csStart);
    EXPECT_EQ(State(w, 3, 3), csEnd);  // entry 0, the end, is no path cell
    EXPECT_EQ(State(w, 5, 5), csRoad);
    result.Width = 10;  // the last search ran on a 10 x 8 map
    result.Height = 8;
    // Reset recomputes only rows 0 to 7 and columns 0 to 9. (5, 5) lies inside that extent and
    // shows its wall again, while (20, 30) lies outside and keeps showing road. The marks in the
    // result itself stay.
    w.Reset();
    for (const TPoint cell : {TPoint{2, 2}, {2, 3}, {4, 4}, {6, 1}}) EXPECT_EQ(State(w, cell.X, cell.Y), csRoad);
    EXPECT_EQ(State(w, 1, 1), csWall);
    EXPECT_EQ(State(w, 0, 0), csStart);
    EXPECT_EQ(State(w, 3, 3), csEnd);
    EXPECT_EQ(State(w, 5, 5), csWall);    // shows its map value again
    EXPECT_EQ(State(w, 20, 30), csRoad);  // outside the extent: not recomputed
    EXPECT_EQ(w.Searched().Cells[4][4], (TPoint{1, 0}));
}

TEST(MarkPointsTest, TheBoxShowsOverTheStartOverTheEnd) {
    TMapData map = PictureMap(8, 8, {});
    // The start and the end share (2, 2), and the start shows over the end.
    map.SokoPos = map.TargetPos = {2, 2};
    map.BoxPos = {1, 1};
    MapWorkspace w = OpenedWorkspace(map);
    EXPECT_EQ(State(w, 2, 2), csStart);
    EXPECT_EQ(State(w, 1, 1), csBox);
    // The start is moved onto the box's cell by hand and the points are marked again. The box
    // still shows there, and (2, 2) falls back to showing the end.
    Access::Map(w).SokoPos = {1, 1};
    MapWorkspaceTestAccess::MarkPoints(w);
    EXPECT_EQ(State(w, 1, 1), csBox);
    EXPECT_EQ(State(w, 2, 2), csEnd);
}

TEST(RandomPointsTest, SixDrawsInOrderPlaceStartBoxAndEndOnFreedCells) {
    MapWorkspace w = EmptyWorkspace();
    w.Paint(1, 1, TPaintTool::Start);
    w.Paint(7, 8, TPaintTool::Wall);
    ScriptedRandom random{{7, 8, 20, 30, 49, 59}};
    w.RandomPoints(random.Source());
    // The bounds asked are the height, 50, for each row and the width, 60, for each column, in the
    // order start, box, end.
    EXPECT_EQ(random.asked, (std::vector<int32_t>{50, 60, 50, 60, 50, 60}));  // row, then column
    EXPECT_EQ(w.MapInfo().SokoPos, (TPoint{7, 8}));
    EXPECT_EQ(w.MapInfo().BoxPos, (TPoint{20, 30}));
    EXPECT_EQ(w.MapInfo().TargetPos, (TPoint{49, 59}));
    EXPECT_EQ(Value(w, 7, 8), 1);  // walled cells become free
    EXPECT_EQ(State(w, 7, 8), csStart);
    EXPECT_EQ(State(w, 20, 30), csBox);
    EXPECT_EQ(State(w, 49, 59), csEnd);
    EXPECT_EQ(State(w, 1, 1), csRoad);  // where the start was
}

// Each case puts two or three points on (3, 3) and any others on (5, 5). The point shown follows
// the order box over start over end.
TEST(RandomPointsTest, PointsOnOneCellShowTheBoxOverTheStartOverTheEnd) {
    const struct {
        const char* what;
        std::deque<int32_t> draws;
        int shown;
    } cases[] = {
        {"all three", {3, 3, 3, 3, 3, 3}, csBox},
        {"start and box", {3, 3, 3, 3, 5, 5}, csBox},
        {"start and end", {3, 3, 5, 5, 3, 3}, csStart},
        {"box and end", {5, 5, 3, 3, 3, 3}, csBox},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapWorkspace w = EmptyWorkspace(8, 8);
        ScriptedRandom random{c.draws};
        w.RandomPoints(random.Source());
        EXPECT_EQ(State(w, 3, 3), c.shown);
    }
}

TEST(RandomPointsTest, ARandomSourceOutOfItsRangeIsRefused) {
    MapWorkspace w = EmptyWorkspace(8, 8);
    // 8 is one past the last row of an 8 by 8 map and -1 is before the first. Both throw, and the
    // start stays unset afterwards.
    ScriptedRandom tooBig{{8}};
    EXPECT_THROW(w.RandomPoints(tooBig.Source()), std::out_of_range);
    ScriptedRandom negative{{-1}};
    EXPECT_THROW(w.RandomPoints(negative.Source()), std::out_of_range);
    EXPECT_EQ(w.MapInfo().SokoPos, kUnset);
}

TEST(RandomWallsTest, OneDrawPerCellRowByRowAndNoPointIsSpared) {
    MapWorkspace w = EmptyWorkspace();
    w.Paint(0, 0, TPaintTool::Wall);
    w.Paint(3, 3, TPaintTool::Start);
    std::mt19937 generator(99);
    std::vector<std::vector<bool>> walled(50, std::vector<bool>(60));
    ScriptedRandom random;
    int count = 0;
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 60; ++c) {
            // The fixed seed gives the same 3000 draws on every run, so the walled cells and their
            // count are fixed for the test.
            const int32_t k = std::uniform_int_distribution<int32_t>(0, 99)(generator);
            random.answers.push_back(k);
            // A draw k walls its cell when k + 1 <= 10, that is, for draws 0 to 9 out of the 100
            // asked. A 9 walls a cell and a 10 does not.
            count += walled[r][c] = k + 1 <= 10;
        }
    walled[3][3] = true;  // the start's cell: walled below, whatever its draw
    // 9 is the largest draw that walls (9 + 1 = 10), so the start's cell sits right on the edge of
    // the rule.
    random.answers[3 * 60 + 3] = 9;
    walled[0][0] = true;  // walls already present stay
    w.RandomWalls(random.Source());
    // Every cell asks for a draw below 100, including walls and the start.
    EXPECT_EQ(random.asked, std::vector<int32_t>(50 * 60, 100));
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 60; ++c) {
            ASSERT_EQ(Value(w, r, c) == 0, walled[r][c]) << r << "," << c;
            ASSERT_EQ(State(w, r, c) == csWall, walled[r][c]) << r << "," << c;
        }
    // About 300 of the 3000 cells are expected to be walled, and the bounds leave room on either
    // side.
    EXPECT_GT(count, 150);  // about one cell in ten
    EXPECT_LT(count, 450);
    EXPECT_EQ(w.MapInfo().SokoPos, (TPoint{3, 3}));  // the start stays set on its wall
}

TEST(OpenTest, TheLoadedMapTakesThePlaceOfTheWorkspacesOwn) {
    MapWorkspace w = OpenedWorkspace(PictureMap(8, 8, {"", "", "+"}));
    Access::Searched(w).PathText = "rrdd";
    Access::Searched(w).Cells[0][0] = {4, 1};
    // The picture puts a wall at (0, 0), the value 3 at (3, 2) and, with '*', the box on the end
    // at (4, 4). The start is set by hand to the last cell, (8, 11).
    TMapData loaded = PictureMap(12, 9, {"#", "", "", "..3", "....*"});
    loaded.SokoPos = {8, 11};
    w.ApplyLoadedMap(loaded);

    EXPECT_EQ(w.MapInfo().Width, 12);
    EXPECT_EQ(w.MapInfo().Height, 9);
    // The result takes the loaded map's size, whereas Resize leaves it at 0, and its path text is
    // cleared.
    EXPECT_EQ(w.Searched().Width, 12);
    EXPECT_EQ(w.Searched().Height, 9);
    EXPECT_TRUE(w.Searched().PathText.empty());
    EXPECT_EQ(w.Searched().Cells[0][0], (TPoint{4, 1}));  // kept where the map remains
    EXPECT_EQ(w.Searched().Cells[8][11], (TPoint{0, 0}));
    EXPECT_EQ(Value(w, 0, 0), 0);
    EXPECT_EQ(State(w, 0, 0), csWall);
    EXPECT_EQ(Value(w, 3, 2), 3);
    EXPECT_EQ(State(w, 3, 2), csRoad);
    EXPECT_EQ(State(w, 8, 11), csStart);
    EXPECT_EQ(State(w, 4, 4), csBox);  // the box over the end
    EXPECT_EQ(State(w, 2, 0), csRoad);  // the old points are gone
}

TEST(OpenTest, MarksStayWhereTheMapRemainsWhicheverMapIsWider) {
    struct Case {
        int32_t width, height;
    };
    // The new maps are narrower and taller, wider and shorter, and the same width but taller, each
    // against the 20 by 10 map opened first.
    for (const Case c : {Case{8, 20}, Case{30, 8}, Case{20, 20}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        MapWorkspace w = OpenedWorkspace(PictureMap(20, 10, {}));
        Access::Searched(w).Cells[0][0] = {4, 1};
        Access::Searched(w).Cells[7][7] = {2, 3};
        Access::Searched(w).Cells[9][19] = {5, 5};
        w.ApplyLoadedMap(PictureMap(c.width, c.height, {}));
        ASSERT_EQ(w.Searched().Cells.size(), size_t(c.height));
        for (const auto& row : w.Searched().Cells) ASSERT_EQ(row.size(), size_t(c.width));
        EXPECT_EQ(w.Searched().Cells[0][0], (TPoint{4, 1}));
        EXPECT_EQ(w.Searched().Cells[7][7], (TPoint{2, 3}));
        // The mark at (9, 19) survives only where the new map still has that cell.
        if (c.width > 19 && c.height > 9) {
            EXPECT_EQ(w.Searched().Cells[9][19], (TPoint{5, 5}));
        }
        // Rows added below the old map start with blank marks.
        if (c.height > 10) {
            EXPECT_EQ(w.Searched().Cells[10][0], (TPoint{0, 0}));
        }
        if (c.width > 20) {
            EXPECT_EQ(w.Searched().Cells[0][20], (TPoint{0, 0}));
        }
    }
}

TEST(OpenTest, PointsOffTheMapOpenUnsetAndRecordsWithoutTheirShapeAreRefused) {
    TMapData loaded = PictureMap(8, 8, {"", "", "", "", "", "", "", ".......+"});
    // Row 8 is off an 8 by 8 map and row -3 is before it. Both points open unset, while the end on
    // the map keeps its place.
    loaded.SokoPos = {8, 0};
    loaded.BoxPos = {-3, 2};
    MapWorkspace w = OpenedWorkspace(loaded);
    EXPECT_EQ(w.MapInfo().SokoPos, kUnset);
    EXPECT_EQ(w.MapInfo().BoxPos, kUnset);
    EXPECT_EQ(w.MapInfo().TargetPos, (TPoint{7, 7}));
    EXPECT_EQ(State(w, 7, 7), csEnd);

    TMapData shortRow = PictureMap(8, 8, {});
    shortRow.Map[5].pop_back();
    TMapData tooSmall = PictureMap(7, 8, {});
    // A row one cell short and a width of 7 are both refused, and the workspace keeps the map it
    // had.
    for (const TMapData& bad : {shortRow, tooSmall}) EXPECT_THROW(w.ApplyLoadedMap(bad), std::invalid_argument);
    EXPECT_EQ(w.MapInfo().TargetPos, (TPoint{7, 7}));
}

}  // namespace
