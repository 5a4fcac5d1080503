// What the cells show is worked out from the map, its points and the result shown: after the
// commands step it along, it must be what a display made afresh from the same records shows.

#include <algorithm>
#include <functional>

#include "CellDisplay.h"
#include "WorkspaceFixture.h"

namespace {

using namespace workspacetest;
using kestrow::SearchAt;
using kestrow::TCellDisplay;
using kestrow::TSearchKind;

// A level: walls, the man, the box pushed, the end, two more boxes and their goals.
TMapData LevelMap() {
    TMapData map = PictureMap(12, 10, {
        "############",
        "#..........#",
        "#.@..#.....#",
        "#..$.#..+..#",
        "#....###...#",
        "#..........#",
        "#..........#",
        "#..........#",
        "#..........#",
        "############",
    });
    map.Level.OtherBoxes = {{5, 5}, {6, 7}};
    map.Level.Goals = {{7, 2}, {7, 3}, {3, 8}};
    return map;
}

TCellStates FreshDisplay(const MapWorkspace& w, bool resultShows) {
    TCellDisplay display;
    display.ShowMap(w.MapInfo());
    if (resultShows) display.ShowResult(w.MapInfo(), w.Searched());
    const TMapData& map = w.MapInfo();
    TCellStates states(size_t(map.Height), std::vector<int32_t>(size_t(map.Width)));
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c) states[r][c] = display.State(map, r, c);
    return states;
}


TEST(CellDisplayTest, EditsUndoAndResultsShowWhatAFreshDisplayShows) {
    const struct {
        const char* what;
        std::function<void(MapWorkspace&)> steps;
        bool resultShows;  // a search found its path and its marks show at the end
    } cases[] = {
        {"a wall painted", [](MapWorkspace& w) { w.Paint(2, 7, TPaintTool::Wall); }, false},
        {"a wall painted over a box, undone", [](MapWorkspace& w) { w.Revert(w.Paint(5, 5, TPaintTool::Wall)); }, false},
        {"the start moved, undone and made again",
         [](MapWorkspace& w) {
             const auto edit = w.Paint(8, 8, TPaintTool::Start);
             w.Revert(edit);
             w.Apply(edit);
         }, false},
        {"another box chosen, undone", [](MapWorkspace& w) { w.Revert(w.Paint(6, 7, TPaintTool::Box)); }, false},
        {"made smaller, undone", [](MapWorkspace& w) { w.Revert(w.Resize(9, 8)); }, false},
        {"a move search", [](MapWorkspace& w) { w.Search(TSearchKind::Move, Move(0), false); }, true},
        {"a push search", [](MapWorkspace& w) { w.Search(TSearchKind::Push, Push(0), false); }, true},
        {"an edit, a search, the edit undone and the result dropped",
         [](MapWorkspace& w) {
             const auto edit = w.Paint(1, 9, TPaintTool::Wall);
             w.Search(TSearchKind::Move, Move(1), false);
             w.Revert(edit);
             w.ClearResult();
         }, false},
        {"a search, then reset", [](MapWorkspace& w) {
             w.Search(TSearchKind::Move, Move(2), false);
             w.Reset();
         }, false},
        {"a search, then the map opened again", [](MapWorkspace& w) {
             w.Search(TSearchKind::Move, Move(0), false);
             w.ApplyLoadedMap(LevelMap());
         }, false},
        {"a search after edits and their undo", [](MapWorkspace& w) {
             w.Revert(w.Paint(3, 3, TPaintTool::Road));
             w.Paint(4, 9, TPaintTool::End);
             w.Search(TSearchKind::Move, Move(1), false);
         }, true},
    };
    for (const auto& c : cases) {
        MapWorkspace w = OpenedWorkspace(LevelMap());
        c.steps(w);
        const TCellStates shown = ShownStates(w);
        EXPECT_EQ(shown, FreshDisplay(w, c.resultShows)) << c.what;
        // Read a row at a time, the cells show the same.
        TCellStates rows(shown.size(), std::vector<int32_t>(size_t(w.MapInfo().Width)));
        for (int32_t r = 0; r < int32_t(rows.size()); ++r) w.CellStateRow(r, rows[size_t(r)].data());
        EXPECT_EQ(rows, shown) << c.what;
        bool marked = false;
        for (const auto& row : shown) marked = marked || std::count(row.begin(), row.end(), csSearched) > 0;
        EXPECT_EQ(marked, c.resultShows) << c.what;
    }
}

// What a command writes over the result shown stays until the result goes: the marks come off
// the cells an edit touched, and only those.
TEST(CellDisplayTest, AnEditAfterASearchTakesTheMarksOffTheCellsItTouchedOnly) {
    MapWorkspace w = OpenedWorkspace(PictureMap(8, 8, {"@......+"}));
    ASSERT_TRUE(w.Search(TSearchKind::Move, Move(0), false)->Found);
    ASSERT_EQ(w.CellState(1, 3), csSearched);
    w.Paint(0, 3, TPaintTool::Road);  // a path cell
    w.Paint(1, 2, TPaintTool::Wall);  // a reached cell
    w.Revert(w.Paint(1, 4, TPaintTool::Wall));
    w.Paint(4, 4, TPaintTool::Start);  // the start leaves (0, 0)
    EXPECT_EQ(w.CellState(0, 3), csRoad);
    EXPECT_EQ(w.CellState(1, 2), csWall);
    EXPECT_EQ(w.CellState(1, 4), csRoad);
    EXPECT_EQ(w.CellState(0, 0), csRoad);
    EXPECT_EQ(w.CellState(0, 2), csPath);
    EXPECT_EQ(w.CellState(1, 3), csSearched);
    EXPECT_EQ(w.CellState(4, 4), csStart);
    w.Paint(1, 2, TPaintTool::Road);  // free again, and still unmarked
    EXPECT_EQ(w.CellState(1, 2), csRoad);
}

}  // namespace
