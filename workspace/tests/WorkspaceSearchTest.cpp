// The search commands on the workspace: which points they need, what the cells show after a
// search, the figures, and outcomes kept to be shown again.

#include "PathReplay.h"
#include "WorkspaceFixture.h"

namespace {

using namespace workspacetest;
using kestrow::SearchAt;
using kestrow::TSearchEntry;
using kestrow::TSearchKind;
using Access = MapWorkspaceTestAccess;


// The push example: a ring of walls with two more, the man between the box and the end point.
const std::vector<std::string> kPushExample = {
    "#######",
    "#.....#",
    "#.#.#.#",
    "#+@$..#",
    "#######",
};

/// What each cell must show after a search that found its path, worked out cell by cell: a
/// point's mark; else a path cell (entries from 1 on) listed an odd number of times shows the
/// path, an even number the path crossed again; else a reached cell (mark X above 0) shows as
/// searched; else its map value.
TCellStates DisplayAfterSearch(const TMapData& map, const TSearchedMap& result) {
    // Starting from the plain display puts walls, roads and the three points in place. The loop
    // then skips the point cells, so a point's mark always wins.
    TCellStates states = PlainDisplay(map);
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c) {
            const TPoint cell{r, c};
            if (cell == map.SokoPos || cell == map.BoxPos || cell == map.TargetPos) continue;
            int listed = 0;
            // Counting starts at entry 1, so entry 0, the end, is never counted as a path cell.
            for (size_t i = 1; i < result.Path.size(); ++i) listed += result.Path[i] == cell;
            // For example, a cell listed three times is odd and shows as csPath; one listed twice
            // shows as csPathAgain.
            if (listed > 0) states[r][c] = listed % 2 ? csPath : csPathAgain;
            else if (result.Cells[r][c].X > 0) states[r][c] = csSearched;
        }
    return states;
}

// One search with its map picture and the path, move and push counts it must produce.
struct SearchCase {
    const char* what;
    const TSearchEntry* search;
    bool movesFirst;
    std::vector<std::string> picture;
    const char* pathText;  // empty: any path the replay accepts
    int moves, pushes;     // -1: not checked
};

// The 8x8 maps are drawn from the top-left corner. Empty picture rows become filler, so in the
// first case the start sits at row 4, column 5 and the end at row 5, column 6, giving "rd".
TEST(WorkspaceSearchTest, EverySearchShowsItsResultOnTheCells) {
    // A bfs8 diagonal step is written as "(3)" and counts as one move. With "@$.+", the box blocks
    // the row, so the move path goes down, right three times and up: 5 moves. On the push example,
    // movesFirst false gives 12 moves with 2 pushes (the capitals LL), and true gives 10 moves
    // with 4 pushes (R and LLL).
    const SearchCase cases[] = {
        {"bfs4", Move(0), false, {"", "", "", "", ".....@", "......+"}, "rd", 2, -1},
        {"astar4", Move(1), false, {"@", ".+"}, "dr", 2, -1},
        {"bfs8", Move(2), false, {"", "", "", "", ".....@", "", "......+"}, "d(3)", 2, -1},
        {"bfs4 round a wall", Move(0), false, {"@.......", "######..", "+......."}, "rrrrrrddllllll", 14, -1},
        {"astar4 with a box in the way", Move(1), false, {"@$.+"}, "", 5, -1},
        {"bfs8 one diagonal", Move(2), false, {"@", ".+"}, "(3)", 1, -1},
        {"push bfs, BP", Push(0), false, kPushExample, "luurrrrddlLL", 12, 2},
        {"push bfs, BM", Push(0), true, kPushExample, "RuurrddLLL", 10, 4},
        {"push A*, BP", Push(1), false, kPushExample, "luurrrrddlLL", 12, 2},
        {"push A*, BM", Push(1), true, kPushExample, "RuurrddLLL", 10, 4},
        {"push one step", Push(0), false, {"@$+"}, "R", 1, 1},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Push pictures are filled with walls, so the man cannot walk around the example's ring;
        // move pictures are filled with free cells.
        const char fill = c.search->Kind == TSearchKind::Push ? '#' : '.';
        MapWorkspace w = OpenedWorkspace(PictureMap(8, 8, c.picture, fill));
        const auto report = w.Search(c.search->Kind, c.search, c.movesFirst);
        ASSERT_TRUE(report.has_value());
        ASSERT_TRUE(report->Found);
        const TMapData& map = w.MapInfo();
        const TSearchedMap& result = w.Searched();
        EXPECT_EQ(report->Search, c.search);
        EXPECT_EQ(report->MovesFirst, c.movesFirst);
        EXPECT_GE(report->Ms, 0);
        EXPECT_EQ(result.Width, 8);
        EXPECT_EQ(result.Height, 8);
        if (*c.pathText) {
            EXPECT_EQ(result.PathText, c.pathText);
        }

        const bool push = c.search->Kind == TSearchKind::Push;
        // The replay walks the path text over the map, so a path that was not checked by text must
        // still be legal and reach its end.
        const searchtest::TReplay replay =
            push ? searchtest::ReplayPushPath(map, result.PathText) : searchtest::ReplayMovePath(map, result.PathText);
        EXPECT_EQ(replay.problem, "");
        EXPECT_EQ(report->Figures.SearchedNodes, result.SearchedNodes);
        // For a push search the move figure must match the replay's count; for a move search it is
        // the number of Path entries.
        EXPECT_EQ(report->Figures.MoveSteps, push ? replay.moves : int32_t(result.Path.size()));
        EXPECT_EQ(report->Figures.MoveSteps, c.moves);
        EXPECT_EQ(report->Figures.PushSteps, push ? std::optional<int32_t>(replay.pushes) : std::nullopt);
        if (push) {
            EXPECT_EQ(replay.pushes, c.pushes);
        }
        // The whole display must match the cell-by-cell rule in DisplayAfterSearch.
        EXPECT_EQ(ShownStates(w), DisplayAfterSearch(map, result));
    }
}

// The end and the start are removed by painting road over them, and the box by painting a wall on
// it. Each refused search must leave the earlier push result and its display exactly as they were.
TEST(WorkspaceSearchTest, AMissingPointChangesNothingAtAll) {
    MapWorkspace w = OpenedWorkspace(PictureMap(8, 8, kPushExample, '#'));
    ASSERT_TRUE(w.Search(TSearchKind::Push, Push(0), false)->Found);
    const TSearchedMap result = w.Searched();

    const struct {
        const char* what;
        TPaintTool tool;
        int row, col;
    } removals[] = {{"the end", TPaintTool::Road, 3, 1}, {"the box", TPaintTool::Wall, 3, 3}, {"the start", TPaintTool::Road, 3, 2}};
    MapWorkspace edited = w;
    for (const auto& removal : removals) {
        SCOPED_TRACE(removal.what);
        // Each removal starts again from a copy of w, so only one point is missing at a time.
        edited = w;
        edited.Paint(removal.row, removal.col, removal.tool);
        const TCellStates before = ShownStates(edited);
        const bool moveNeedsIt = removal.tool == TPaintTool::Road;  // the start or the end
        // A missing point makes Search return no report at all, rather than a report that found
        // nothing.
        EXPECT_EQ(edited.Search(TSearchKind::Push, Push(1), true), std::nullopt);
        if (moveNeedsIt) {
            EXPECT_EQ(edited.Search(TSearchKind::Move, Move(0), false), std::nullopt);
        }
        EXPECT_EQ(ShownStates(edited), before);  // not even reset
        EXPECT_EQ(edited.Searched().PathText, result.PathText);
    }
    // A move search needs no box.
    edited = w;
    // Painting road over the box cell removes the box but keeps the start and the end.
    edited.Paint(3, 3, TPaintTool::Road);
    EXPECT_TRUE(edited.Search(TSearchKind::Move, Move(0), false)->Found);
}

// The found push search beforehand makes the reset visible. In the first picture, walls close the
// start into a 2x2 pocket. In the second, the box sits in the map's corner, where no push can move
// it.
TEST(WorkspaceSearchTest, NoPathResetsTheDisplayAndSaysSo) {
    MapWorkspace w = OpenedWorkspace(PictureMap(8, 8, {"@$....+."}));
    ASSERT_TRUE(w.Search(TSearchKind::Push, Push(0), false)->Found);
    const struct {
        const char* what;
        std::vector<std::string> picture;
        TSearchKind kind;
    } cases[] = {
        {"move search, end walled off", {"@.#.+...", "..#.....", "###....."}, TSearchKind::Move},
        {"push search, box stuck in a corner", {"$@....+.", "........"}, TSearchKind::Push},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.ApplyLoadedMap(PictureMap(8, 8, c.picture));
        const auto report = w.Search(c.kind, SearchAt(c.kind, 0), false);
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(report->Search, SearchAt(c.kind, 0));
        EXPECT_FALSE(report->Found);
        EXPECT_EQ(ShownStates(w), PlainDisplay(w.MapInfo()));
    }
}

// A null search still returns a timed report that found nothing. The path text "rrrrrrr" of the
// earlier search stays in the record while the cells show the plain map. A Move entry asked for as
// a Push search throws.
TEST(WorkspaceSearchTest, NoSearchChosenTimesTheEmptyIntervalAndRunsNothing) {
    MapWorkspace w = OpenedWorkspace(PictureMap(8, 8, {"@......+"}));
    ASSERT_TRUE(w.Search(TSearchKind::Move, Move(0), false)->Found);
    const auto report = w.Search(TSearchKind::Move, nullptr, false);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->Search, nullptr);
    EXPECT_FALSE(report->Found);
    EXPECT_GE(report->Ms, 0);
    EXPECT_EQ(w.Searched().PathText, "rrrrrrr");
    EXPECT_EQ(ShownStates(w), PlainDisplay(w.MapInfo()));
    EXPECT_THROW(w.Search(TSearchKind::Push, Move(0), false), std::logic_error);
}

// Every move entry is checked: with the start on the end, the search reports found, but with zero
// figures and no path or marks. Nothing of the earlier result stays visible.
TEST(WorkspaceSearchTest, StartOnTheEndShowsTheEmptyPathNotTheLastResult) {
    for (int entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE(entry);
        MapWorkspace w = OpenedWorkspace(PictureMap(10, 10, {"", "", "", "", "", ".....@", "......+"}));
        ASSERT_TRUE(w.Search(TSearchKind::Move, Move(entry), false)->Found);
        ASSERT_NE(ShownStates(w), PlainDisplay(w.MapInfo()));
        // Random placing can put the start on the end; painting cannot.
        Access::Map(w).TargetPos = w.MapInfo().SokoPos;
        const auto report = w.Search(TSearchKind::Move, Move(entry), false);
        ASSERT_TRUE(report.has_value() && report->Found);
        EXPECT_EQ(report->Figures, (kestrow::TSearchFigures{0, 0, std::nullopt, std::nullopt}));
        EXPECT_TRUE(w.Searched().Path.empty());
        EXPECT_TRUE(w.Searched().PathText.empty());
        for (const auto& row : w.Searched().Cells)
            for (TPoint mark : row) ASSERT_EQ(mark, (TPoint{0, 0}));
        EXPECT_EQ(ShownStates(w), PlainDisplay(w.MapInfo()));
    }
}

// Both workspaces open the same map. One searches in place; the other runs the same search aside
// and only then shows its outcome, and both must end up identical.
TEST(SearchOutcomeTest, AnOutcomeShowsAsIfItsSearchHadJustRun) {
    MapWorkspace searched = OpenedWorkspace(PictureMap(8, 8, kPushExample, '#'));
    MapWorkspace shown = searched;
    searched.Search(TSearchKind::Push, Push(1), true);

    const TCellStates before = ShownStates(shown);
    const kestrow::TSearchOutcome outcome = RunOutcome(shown, *Push(1), true);
    EXPECT_EQ(ShownStates(shown), before);  // running changes nothing
    EXPECT_TRUE(outcome.Report.Found);
    EXPECT_EQ(outcome.Result.PathText, "RuurrddLLL");

    ASSERT_TRUE(shown.ShowOutcome(outcome));
    EXPECT_EQ(ShownStates(shown), ShownStates(searched));
    EXPECT_EQ(shown.Searched().Cells, searched.Searched().Cells);
    EXPECT_EQ(shown.Searched().PathText, searched.Searched().PathText);

    // The map changed since: the outcome no longer fits it.
    shown.Paint(1, 1, TPaintTool::Wall);
    const TCellStates edited = ShownStates(shown);
    EXPECT_FALSE(shown.ShowOutcome(outcome));
    EXPECT_EQ(ShownStates(shown), edited);
}

// The path is replaced by hand: (0,6) appears twice, (0,5) once and (0,4) three times among
// entries 1 to 7.
TEST(SearchOutcomeTest, APathCellListedAgainAlternatesBetweenPathAndPathAgain) {
    MapWorkspace w = OpenedWorkspace(PictureMap(8, 8, {"@......+"}));
    kestrow::TSearchOutcome outcome = RunOutcome(w, *Move(0), false);
    ASSERT_TRUE(outcome.Report.Found);
    outcome.Result.Path = {{0, 7}, {0, 6}, {0, 5}, {0, 6}, {0, 4}, {0, 4}, {0, 4}, {0, 0}};
    ASSERT_TRUE(w.ShowOutcome(outcome));
    EXPECT_EQ(w.CellState(0, 6), csPathAgain);
    EXPECT_EQ(w.CellState(0, 5), csPath);
    EXPECT_EQ(w.CellState(0, 4), csPath);  // three times
    EXPECT_EQ(w.CellState(0, 7), csEnd);   // entry 0, the end, is not a path cell
    // (0,0) is listed as the last entry, yet it shows the start's mark, because a point's mark
    // wins over the path.
    EXPECT_EQ(w.CellState(0, 0), csStart);
}

}  // namespace

namespace {

// The push example sits in a 10x8 map filled with free cells; its ring of walls still holds the
// box. After ClearResult, every mark is back to {0, 0}.
TEST(WorkspaceSearchTest, ClearingTheResultShowsThePlainMapAndDropsMarksPathAndFigures) {
    MapWorkspace w = OpenedWorkspace(PictureMap(10, 8, kPushExample));
    ASSERT_TRUE(w.Search(TSearchKind::Push, Push(0), false).has_value());
    ASSERT_FALSE(w.Searched().PathText.empty());
    w.ClearResult();
    EXPECT_EQ(ShownStates(w), PlainDisplay(w.MapInfo()));
    EXPECT_TRUE(w.Searched().PathText.empty());
    EXPECT_TRUE(w.Searched().Path.empty());
    EXPECT_EQ(w.Searched().SearchedNodes, 0);
    for (const auto& row : w.Searched().Cells)
        for (TPoint mark : row) EXPECT_EQ(mark, (TPoint{0, 0}));
}

}  // namespace
