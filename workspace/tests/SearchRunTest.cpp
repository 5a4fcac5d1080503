// Running a search outside the workspace: the points it needs, a fresh record, the figures,
// repeated runs and their median.

#include <atomic>

#include "CellInformation.h"
#include "SearchRun.h"
#include "WorkspaceFixture.h"

namespace {

using namespace kestrow;

// Each row gives the start, box and end and the text and hint expected. A Move search needs no
// box, so the first row's unset box leaves both empty. The other rows name only the missing
// points, and the last row shows that a point whose second coordinate alone is negative also
// counts as not placed.
TEST(SearchRunTest, MissingPointsNameWhatIsNotPlaced) {
    const TPoint set{1, 1}, unset{-1, -1};
    const struct {
        TPoint start, box, end;
        TSearchKind kind;
        const char* text;
        const char* hint;
    } cases[] = {
        {set, unset, set, TSearchKind::Move, "", ""},
        {set, set, set, TSearchKind::Push, "", ""},
        {unset, unset, set, TSearchKind::Move, "the start point is not placed", "Place the start point first"},
        {set, unset, set, TSearchKind::Push, "the box is not placed", "Place the box first"},
        {set, set, unset, TSearchKind::Push, "the end point is not placed", "Place the end point first"},
        {unset, unset, unset, TSearchKind::Move, "the start point and the end point are not placed",
         "Place start and end first"},
        {unset, unset, unset, TSearchKind::Push, "the start point, the box and the end point are not placed",
         "Place start, box and end first"},
        {{2, -1}, set, set, TSearchKind::Push, "the start point is not placed", "Place the start point first"},
    };
    // Every case starts from a fresh 8x8 map, and its three points are then overwritten, so no
    // case leaks into the next.
    for (const auto& c : cases) {
        TMapData map = workspacetest::PictureMap(8, 8, {});
        map.SokoPos = c.start;
        map.BoxPos = c.box;
        map.TargetPos = c.end;
        EXPECT_EQ(MissingPoints(map, c.kind), c.text);
        EXPECT_EQ(PlacePointsHint(map, c.kind), c.hint);
        // PointsPlaced must agree with an empty message; the streamed text labels a failing row.
        EXPECT_EQ(PointsPlaced(map, c.kind), std::string(c.text).empty()) << c.text;
    }
}

// The fresh record takes the map's shape: 8 rows (Height), each of 9 cells (Width), and every mark
// is {0, 0}.
TEST(SearchRunTest, FreshRecordsHaveTheMapsShapeAndNoMarks) {
    const TSearchedMap result = FreshResult(workspacetest::PictureMap(9, 8, {}));
    EXPECT_EQ(result.Width, 9);
    EXPECT_EQ(result.Height, 8);
    ASSERT_EQ(result.Cells.size(), 8u);
    for (const auto& row : result.Cells) EXPECT_EQ(row, std::vector<TPoint>(9, TPoint{0, 0}));
}

// For "luurRRd(3)", ten characters long, a push search reports 10 moves and takes its push figure
// from Steps (4). A move search takes its moves from Steps and reports no push figure.
TEST(SearchRunTest, MoveStepsAreTheMovesOfAMoveSearchAndEveryLetterOfAPushPath) {
    TSearchedMap result;
    result.PathText = "luurRRd(3)";
    result.Steps = 4;
    result.SearchedNodes = 17;
    EXPECT_EQ(FiguresOf(TSearchKind::Move, result), (TSearchFigures{17, 4, std::nullopt, std::nullopt}));
    EXPECT_EQ(FiguresOf(TSearchKind::Push, result), (TSearchFigures{17, 10, 4, std::nullopt}));
}

// On "@.....+" the end is six cells right of the start, so bfs4 finds "rrrrrr" whatever the repeat
// count.
TEST(SearchRunTest, RepeatedRunsGiveEveryTimeTheMedianAndTheLastRecord) {
    const TMapData map = workspacetest::PictureMap(8, 8, {"@.....+"});
    for (int32_t repeat : {0, 1, 4}) {
        const TSearchOutcome run = RunRepeated(map, *FindSearch("bfs4"), false, repeat);
        // A repeat count of 0 still runs once: std::max(0, 1) gives one timing.
        EXPECT_EQ(run.Report.TimesMs.size(), size_t(std::max(repeat, 1)));
        // The reported time is the median of all the recorded timings, not the last one.
        EXPECT_EQ(run.Report.Ms, Median(run.Report.TimesMs));
        EXPECT_TRUE(run.Report.Found);
        EXPECT_EQ(run.Result.PathText, "rrrrrr");
        EXPECT_EQ(run.Report.Figures.MoveSteps, 6);
    }
}

// The per-run hook hears each run's index before that run starts. At index 2 it arms the progress
// hook, which then both stops that run and sets the shared flag that ends the later ones.
TEST(SearchRunTest, AStopEndsTheRepeatedRunsAndLeavesTheStoppedRunOut) {
    const TMapData map = workspacetest::PictureMap(8, 8, {"@.....+"});
    std::atomic<bool> stop{false};
    bool stopThisRun = false;
    // The third run is stopped from within: its progress hook sets the flag and ends it.
    const TSearchProgressScope scope(
        [&](int64_t) {
            // Setting the flag given to the scope ends the remaining repeats; returning false ends
            // the current run.
            if (stopThisRun) stop = true;
            return !stopThisRun;
        },
        &stop);
    std::vector<int32_t> told;
    const TSearchOutcome run = RunRepeated(map, *FindSearch("bfs4"), false, 5, nullptr, {}, [&](int32_t i) {
        told.push_back(i);
        stopThisRun = i == 2;
    });
    // Indices 3 and 4 are never announced, because the flag ends the loop before them.
    EXPECT_EQ(told, (std::vector<int32_t>{0, 1, 2}));
    // Only runs 0 and 1 leave a timing; the stopped run 2 is left out.
    EXPECT_EQ(run.Report.TimesMs.size(), 2u);
    // With the flag already set, nothing runs.
    EXPECT_TRUE(RunRepeated(map, *FindSearch("bfs4"), false, 3).Report.TimesMs.empty());
}

// Median sorts first: {5,1,3} gives 1,3,5 and so 3, and {4,1,3,2} gives 1,2,3,4 and so (2+3)/2 =
// 2.5. An empty list gives 0.
TEST(SearchRunTest, MedianOfOddAndEvenCounts) {
    EXPECT_EQ(Median({}), 0);
    EXPECT_EQ(Median({4}), 4);
    EXPECT_EQ(Median({5, 1, 3}), 3);
    EXPECT_EQ(Median({4, 1, 3, 2}), 2.5);
    EXPECT_EQ(Median({1, 1, 9, 9}), 5);
}

// The mark at row 4, column 7 appears after the position. Once the record has 10 rows against the
// map's 50, the text shows only the position, even for row 2, which the record still has.
TEST(CellInformationTest, ThePositionAndTheMarkWhenTheMarksFitTheMap) {
    const TMapData map = workspacetest::PictureMap(60, 50, {});
    TSearchedMap searched = FreshResult(map);
    searched.Cells[4][7] = {-1, 12};
    EXPECT_EQ(CellInformation(map, searched, 4, 7), "  当前位置: 4,7          移动(推动): -1,12");
    searched.Cells.resize(10);
    EXPECT_EQ(CellInformation(map, searched, 2, 3), "  当前位置: 2,3");
}

}  // namespace
