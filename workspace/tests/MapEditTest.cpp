// What the editing commands record: taking an edit back gives the map as it was, making it
// again gives the map the command made, and an edit holds only what changed.

#include <functional>
#include <limits>
#include <random>

#include "WorkspaceFixture.h"

namespace {

using namespace workspacetest;
using kestrow::PackedInts;
using kestrow::TMapEdit;

// Compares the size, the man, the box, the end and the cells, and prints both pictures when they
// differ.
testing::AssertionResult SameMap(const TMapData& actual, const TMapData& expected) {
    if (actual.Width == expected.Width && actual.Height == expected.Height && actual.SokoPos == expected.SokoPos &&
        actual.BoxPos == expected.BoxPos && actual.TargetPos == expected.TargetPos && actual.Map == expected.Map)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "map" << searchtest::Picture(actual) << "\ninstead of"
                                       << searchtest::Picture(expected);
}

// A 20 x 16 map with walls, a digit a file brought, and all three points.
MapWorkspace StartingWorkspace() {
    // Width 20 and height 16: the Resize checks and the search record's row lengths read the first
    // number as the width. The picture fills rows 0 to 4.
    return OpenedWorkspace(PictureMap(20, 16, {
                                                  "################",
                                                  "#..@...........#",
                                                  "#.#$#.7........#",
                                                  "#...........+..#",
                                                  "################",
                                              }));
}

// what labels the SCOPED_TRACE. run makes one change to the workspace and returns the edit it
// recorded.
struct Command {
    const char* what;
    std::function<TMapEdit(MapWorkspace&)> run;
};

std::vector<Command> Commands() {
    // Makes a command that paints one cell at row r, column c with tool t.
    const auto tool = [](int r, int c, TPaintTool t) { return [=](MapWorkspace& w) { return w.Paint(r, c, t); }; };
    // Every command starts from StartingWorkspace, and the test requires each to change something.
    return {
        {"a wall painted", tool(1, 1, TPaintTool::Wall)},
        {"a wall painted free", tool(0, 4, TPaintTool::Road)},
        {"the start moved onto a wall", tool(2, 2, TPaintTool::Start)},
        {"the box painted on the start", tool(1, 3, TPaintTool::Box)},
        {"the end walled over", tool(3, 12, TPaintTool::Wall)},
        {"the digit painted over", tool(2, 6, TPaintTool::End)},
        {"narrower and shorter, which drops the end", [](MapWorkspace& w) { return w.Resize(9, 8); }},
        {"narrower", [](MapWorkspace& w) { return w.Resize(13, 16); }},
        {"wider and taller", [](MapWorkspace& w) { return w.Resize(33, 21); }},
        {"wider and shorter", [](MapWorkspace& w) { return w.Resize(25, 8); }},
        {"Clear All", [](MapWorkspace& w) { return w.ClearAll(); }},
        {"Random onto walls",
         [](MapWorkspace& w) {
             // A scripted list of draws makes the random placement repeat the same way on every
             // run.
             ScriptedRandom random{{0, 0, 4, 8, 0, 0}};
             return w.RandomPoints(random.Source());
         }},
        {"Random Wall",
         [](MapWorkspace& w) {
             std::mt19937 generator(3);
             // The source is asked for a number below n; the seeded distribution answers in [0, n
             // - 1].
             return w.RandomWalls([&](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(generator); });
         }},
        {"a larger map opened",
         [](MapWorkspace& w) { return w.ApplyLoadedMap(PictureMap(30, 18, {"", "..#.$", "5@..+"}, '#')); }},
        {"a smaller map opened",
         [](MapWorkspace& w) { return w.ApplyLoadedMap(PictureMap(8, 12, {"@#", "$.", "+."}, '.')); }},
        {"a narrower but taller map opened",
         [](MapWorkspace& w) { return w.ApplyLoadedMap(PictureMap(10, 30, {"#@$+"})); }},
    };
}

TEST(MapEditTest, RevertGivesTheMapBackAndApplyMakesTheEditAgain) {
    for (const Command& command : Commands()) {
        SCOPED_TRACE(command.what);
        MapWorkspace w = StartingWorkspace();
        const TMapData before = w.MapInfo();
        const TMapEdit edit = command.run(w);
        const TMapData after = w.MapInfo();
        ASSERT_FALSE(edit.Empty());

        // Revert raises the revision too, even though it restores an earlier map.
        const uint64_t revision = w.Revision();
        w.Revert(edit);
        EXPECT_TRUE(SameMap(w.MapInfo(), before));
        EXPECT_EQ(ShownStates(w), PlainDisplay(before));
        // Reverting must also resize the search record to the restored map: Height rows of Width
        // cells.
        EXPECT_EQ(w.Searched().Cells.size(), size_t(before.Height));
        EXPECT_EQ(w.Searched().Cells.back().size(), size_t(before.Width));
        EXPECT_GT(w.Revision(), revision);

        // The same edit can be applied and reverted again and again; using it does not use it up.
        w.Apply(edit);
        EXPECT_TRUE(SameMap(w.MapInfo(), after));
        EXPECT_EQ(ShownStates(w), PlainDisplay(after));
        w.Revert(edit);
        EXPECT_TRUE(SameMap(w.MapInfo(), before));
    }
}

TEST(MapEditTest, AnOpenedMapsSourceGoesBackAndForthWithIt) {
    MapWorkspace w = StartingWorkspace();
    const kestrow::TMapSource first{"/maps/first.xsb", "/maps/first.xsb", 2}, second{"/maps/second.map", "", 0};
    w.SetSource(first);  // as a save names it: no edit
    TMapEdit opened = w.ApplyLoadedMap(PictureMap(8, 8, {"@$."}));
    // ChangeSource folds the change of source into the opening's edit, so undo and redo carry the
    // source with the map.
    w.ChangeSource(opened, second);
    EXPECT_EQ(w.Source(), second);
    w.Revert(opened);
    EXPECT_EQ(w.Source(), first);
    w.Apply(opened);
    EXPECT_EQ(w.Source(), second);
    // The same source again is no change: opening the same map is no step of undo.
    TMapEdit again = w.ApplyLoadedMap(w.MapInfo());
    w.ChangeSource(again, second);
    EXPECT_TRUE(again.Empty());
}

TEST(MapEditTest, AnOpeningKeepsTheOldCellsWholeAndSwapsThemOnUndoAndRedo) {
    MapWorkspace w;
    w.BuildEmptyMap(1000, 1000);
    std::mt19937 generator(5);
    w.RandomWalls([&](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(generator); });
    const TMapData before = w.MapInfo();
    const TMapEdit opened = w.ApplyLoadedMap(kestrow::PrepareLoadedMap(PictureMap(1200, 900, {"#@", "$+"})));
    const TMapData after = w.MapInfo();
    // No list of the million cells that differ: the old map's cells, four bytes each.
    EXPECT_TRUE(opened.Cells.Empty());
    EXPECT_TRUE(opened.Removed.Empty());
    EXPECT_GT(opened.Bytes(), 4'000'000u);
    EXPECT_LT(opened.Bytes(), 4'100'000u);
    // Two rounds show that the kept cells survive being swapped in and out more than once.
    for (int round = 0; round < 2; ++round) {
        w.Revert(opened);
        EXPECT_TRUE(SameMap(w.MapInfo(), before));
        EXPECT_EQ(w.Searched().Cells.size(), 1000u);
        EXPECT_EQ(w.Searched().Cells.back().size(), 1000u);
        w.Apply(opened);
        EXPECT_TRUE(SameMap(w.MapInfo(), after));
        EXPECT_EQ(w.Searched().Cells.back().size(), 1200u);
    }
}

TEST(MapEditTest, AnEditOnlyFitsTheSizeItChanged) {
    MapWorkspace w = StartingWorkspace();
    // The edit fits only a map of the size it leaves or the size it found: applying it on the
    // grown map throws, and so does reverting it twice.
    const TMapEdit grow = w.Resize(30, 20);
    EXPECT_THROW(w.Apply(grow), std::logic_error);  // already that size
    w.Revert(grow);
    EXPECT_THROW(w.Revert(grow), std::logic_error);
    // After the failed revert the map keeps the width it had before the grow.
    EXPECT_EQ(w.MapInfo().Width, 20);
}

TEST(MapEditTest, AStrokeOfPaintedCellsJoinsIntoOneEdit) {
    MapWorkspace w = StartingWorkspace();
    const TMapData before = w.MapInfo();
    TMapEdit stroke = w.Paint(5, 1, TPaintTool::Wall);
    for (int c = 2; c <= 6; ++c) stroke.Append(w.Paint(5, c, TPaintTool::Wall));
    stroke.Append(w.Paint(5, 3, TPaintTool::Road));  // painted back: no change left there
    stroke.Append(w.Paint(1, 3, TPaintTool::Road));  // the start goes
    const TMapData after = w.MapInfo();
    // The expected 5 is the six walls of row 5 less (5, 3), which was painted back. Removing the
    // start at (1, 3) shows in NewPoints, not in the cell count.
    EXPECT_EQ(stroke.Cells.Count(), 5u);
    EXPECT_EQ(stroke.NewPoints.Soko, kUnset);

    w.Revert(stroke);
    EXPECT_TRUE(SameMap(w.MapInfo(), before));
    w.Apply(stroke);
    EXPECT_TRUE(SameMap(w.MapInfo(), after));

    TMapEdit resize = w.Resize(30, 30);
    // Edits made at different sizes cannot be joined, in either order.
    EXPECT_THROW(stroke.Append(resize), std::logic_error);
    EXPECT_THROW(resize.Append(stroke), std::logic_error);
}

TEST(MapEditTest, NothingChangedIsAnEmptyEditAndNoNewRevision) {
    MapWorkspace w = StartingWorkspace();
    const uint64_t revision = w.Revision();
    // (1, 1) is already floor and (0, 0) is already wall, so both paints change nothing.
    EXPECT_TRUE(w.Paint(1, 1, TPaintTool::Road).Empty());
    EXPECT_TRUE(w.Paint(0, 0, TPaintTool::Wall).Empty());
    EXPECT_EQ(w.Revision(), revision);
    EXPECT_FALSE(w.Paint(1, 1, TPaintTool::Wall).Empty());
    EXPECT_GT(w.Revision(), revision);
}

TEST(MapEditTest, EditsHoldWhatChangedNotWholeMaps) {
    MapWorkspace w;
    w.BuildEmptyMap(1000, 1000);
    // A one-cell edit on a million-cell map stays under 200 bytes, so its size does not grow with
    // the map.
    EXPECT_LT(w.Paint(500, 500, TPaintTool::Wall).Bytes(), 200u);
    EXPECT_LT(w.Paint(999, 999, TPaintTool::Start).Bytes(), 200u);

    // About one cell in ten turns into a wall; each change costs a few bytes.
    std::mt19937 generator(7);
    const TMapEdit walls =
        w.RandomWalls([&](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(generator); });
    // More than 90,000 of the 1,000,000 cells turn into walls, and the edit stays under four bytes
    // per changed cell.
    EXPECT_GT(walls.Cells.Count(), 90'000u);
    EXPECT_LT(walls.Bytes(), 4 * walls.Cells.Count());
    const TMapEdit clear = w.ClearAll();
    EXPECT_EQ(clear.Cells.Count(), walls.Cells.Count() + 1);
    EXPECT_LT(clear.Bytes(), 4 * clear.Cells.Count());

    // A shrink keeps the values of the cells it removes, one byte each.
    const TMapEdit shrink = w.Resize(8, 1000);
    // Dropping 992 of the 1000 columns in all 1000 rows removes 992,000 cells. At a byte each, the
    // bounds leave about 1000 bytes of slack either way.
    EXPECT_LT(shrink.Bytes(), 1'000'000u + 1000u);
    EXPECT_GT(shrink.Removed.Bytes(), 992'000u - 1000u);
}

TEST(PackedIntsTest, GiveBackWhatWasPushedInOrder) {
    // The values include the extremes of int32 and int64, so the longest encodings are checked as
    // well.
    const std::vector<int64_t> values = {0, 1, -1, 63, -64, 64, 1000, -100000, std::numeric_limits<int32_t>::max(),
                                         std::numeric_limits<int32_t>::min(), std::numeric_limits<int64_t>::max(),
                                         std::numeric_limits<int64_t>::min()};
    PackedInts list;
    for (int64_t v : values) list.Push(v);
    PackedInts::Reader reader(list);
    for (int64_t v : values) EXPECT_EQ(reader.Next(), v);
    EXPECT_TRUE(reader.AtEnd());
    // Reading past the last value throws out_of_range.
    EXPECT_THROW(reader.Next(), std::out_of_range);

    PackedInts small;
    // The values -64 through 63 make 128 entries, and the expected 128 bytes is measured after
    // ShrinkToFit.
    for (int v = -64; v < 64; ++v) small.Push(v);
    small.ShrinkToFit();
    EXPECT_EQ(small.Bytes(), 128u);  // one byte each
}

}  // namespace
