// Every search side by side: the rows equal single runs of the catalog's entries, the best of
// each kind is marked, and the rows read back as tab-separated and CSV text.

#include "SearchComparison.h"
#include "SearchJobs.h"
#include "WorkspaceFixture.h"

namespace {

using namespace kestrow;

// Compare All's rows, run here on the test's thread.
std::vector<TSearchOutcome> CompareSearches(const TMapData& map, int32_t runs, uint64_t revision,
                                            const TGridSearchOptions& gridOptions = {}) {
    // A fresh control that is never cancelled lets the job run every row; only its Rows are kept.
    TWorkControl control;
    return CompareSearchesJob(map, runs, revision, control, gridOptions).Rows;
}

// The man must walk round a wall to the box; the box goes down and right to the end point.
TMapData PushMap() {
    return workspacetest::PictureMap(10, 8, {
                                                "..........",
                                                ".@..#.....",
                                                "....#.....",
                                                ".#..$.##..",
                                                ".#........",
                                                "......+...",
                                            });
}

// Rows follow the catalog: the move searches, each push search once per mode with its (BP) or (BM)
// suffix, then every grid entry.
TEST(SearchComparisonTest, RowsEqualSingleRunsOfEachSearchInCatalogOrder) {
    const TMapData map = PushMap();
    // The grid searches with the options row's choice, here four directions and a weight.
    const TGridSearchOptions options{TNeighbourhood::Four, TStepCost::Unit, TEstimate::Manhattan, 2};
    // Three timed runs each, and revision 42, which every row must carry back unchanged.
    const std::vector<TSearchOutcome> rows = CompareSearches(map, 3, 42, options);
    std::vector<std::string> labels;
    for (const TSearchOutcome& row : rows) labels.push_back(SearchLabel(*row.Report.Search, row.Report.MovesFirst));
    EXPECT_EQ(labels, (std::vector<std::string>{"(4 Dir) Breadth-First Search", "(4 Dir) A* H=dx+dy",
                                                "(8 Dir) Breadth-First Search", "Breadth-First Search (BP)",
                                                "Breadth-First Search (BM)", "A* H=dx+dy (BP)", "A* H=dx+dy (BM)",
                                                "Grid: Breadth-First", "Grid: Dijkstra", "Grid: A*",
                                                "Grid: Greedy Best-First", "Grid: Bidirectional BFS",
                                                "Grid: Bidirectional A*", "Grid: Jump Point Search",
                                                "Grid: Prepared (path only)"}));
    for (const TSearchOutcome& row : rows) {
        const TSearchReport& report = row.Report;
        SCOPED_TRACE(SearchLabel(*report.Search, report.MovesFirst));
        // Only searches that take grid options keep the Four neighbourhood passed in; every other
        // row must report a different one.
        EXPECT_EQ(GridOptionsTaken(*report.Search).Any(), report.GridOptions.Neighbourhood == TNeighbourhood::Four);
        TSearchedMap single = FreshResult(map);
        // A single timed run with the same options must match the row's figures, path and marked
        // cells; times are not compared, since they vary between runs.
        const TSearchReport alone = RunTimed(report.Search, map, single, report.MovesFirst, options);
        EXPECT_TRUE(report.Found);
        EXPECT_EQ(report.Found, alone.Found);
        EXPECT_EQ(report.Figures, alone.Figures);
        EXPECT_EQ(row.Result.PathText, single.PathText);
        EXPECT_EQ(row.Result.Cells, single.Cells);
        EXPECT_EQ(row.Revision, 42u);
    }
}

TEST(SearchComparisonTest, PushSearchesOnlyWithTheBoxAndNothingWithoutStartOrEnd) {
    TMapData map = PushMap();
    map.BoxPos = {-1, -1};
    // Without a box the push searches drop out, leaving the three move searches plus every grid
    // entry.
    EXPECT_EQ(CompareSearches(map, 1, 0).size(), 3u + GridSearchCatalog().size());
    map.TargetPos = {-1, -1};
    // Without an end point no search is run at all, so no rows come back.
    EXPECT_TRUE(CompareSearches(map, 1, 0).empty());
}

// A row of that search with the time and nodes given; found unless nodes is negative.
TSearchOutcome Row(std::string_view cliName, bool movesFirst, double ms, int32_t nodes) {
    // Figures are nodes, 12 move steps and two empty figures; push rows add 3 push steps, and a
    // negative node count leaves the row unfound with no figures.
    TSearchOutcome row;
    row.Report.Search = FindSearch(cliName);
    row.Report.MovesFirst = movesFirst;
    row.Report.Ms = ms;
    row.Report.Found = nodes >= 0;
    if (nodes >= 0) {
        row.Report.Figures = {nodes, 12, std::nullopt, std::nullopt};
        if (row.Report.Search->Kind == TSearchKind::Push) row.Report.Figures.PushSteps = 3;
    }
    return row;
}

// The index must lie within its kind's list, since SearchAt gives nullptr outside it and the
// result is dereferenced.
std::string SearchName(TSearchKind kind, int index) { return std::string(SearchAt(kind, index)->CliName); }

TEST(SearchComparisonTest, MarksTheFastestAndFewestFoundRowsOfEachKind) {
    const std::string bfs4 = SearchName(TSearchKind::Move, 0), astar4 = SearchName(TSearchKind::Move, 1),
                      bfs8 = SearchName(TSearchKind::Move, 2), pushBfs = SearchName(TSearchKind::Push, 0),
                      pushAstar = SearchName(TSearchKind::Push, 1);
    std::vector<TSearchOutcome> rows = {
        Row(bfs4, false, 2.0, 50),       Row(astar4, false, 1.0, 50),     Row(bfs8, false, 0.5, -1),
        Row(pushBfs, false, 9.0, 400),   Row(pushBfs, true, 9.0, 300),    Row(pushAstar, false, 12.0, 300),
        Row(pushAstar, true, 20.0, 310),
    };
    // Unfound rows are never marked: bfs8 at 0.5 ms is skipped, so astar4 at 1.0 is the fastest
    // move row, and the tie at 50 nodes marks both. Among push rows the 9.0 ms tie and the
    // 300-node tie each mark two rows.
    MarkBest(rows);
    const struct {
        bool fastest, fewest;
    } expected[] = {{false, true}, {true, true}, {false, false}, {true, false}, {true, true}, {false, true}, {false, false}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Report.Fastest, expected[i].fastest) << i;
        EXPECT_EQ(rows[i].Report.FewestNodes, expected[i].fewest) << i;
    }
}

TEST(SearchComparisonTest, MarksOnlyAmongRowsThatAnswerTheSameQuestion) {
    // Grid searches under four directions count steps on another grid than the jump point and
    // the prepared search, which keep the benchmarks' rule; a push row alone is best of nothing.
    const TGridSearchOptions four{TNeighbourhood::Four, TStepCost::Unit};
    std::vector<TSearchOutcome> rows = {Row("bfs4", false, 5.0, 90),     Row("bfs8", false, 6.0, 80),
                                        Row("push-bfs", false, 0.1, 1),  Row("push-astar", true, 3.0, -1),
                                        Row("astar", false, 2.0, 10),    Row("dijkstra", false, 3.0, 8),
                                        Row("jps", false, 1.0, 2),       Row("prepared", false, 0.5, 3)};
    // Jump point and prepared rows keep the default options, so they are compared only with each
    // other.
    for (TSearchOutcome& row : rows)
        if (GridOptionsTaken(*row.Report.Search).Any()) row.Report.GridOptions = four;
    // The groups are bfs4 and bfs8 (fastest 5.0, fewest 80); astar and dijkstra under Four (2.0
    // and 8); jps and prepared (0.5 and 2). Push-bfs is the only found push row, so it gets no
    // mark although its 0.1 ms is the lowest.
    MarkBest(rows);
    const struct {
        bool fastest, fewest;
    } expected[] = {{true, false}, {false, true}, {false, false}, {false, false},
                    {true, false}, {false, true}, {false, true},  {true, false}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Report.Fastest, expected[i].fastest) << i;
        EXPECT_EQ(rows[i].Report.FewestNodes, expected[i].fewest) << i;
    }
}

TEST(SearchComparisonTest, RowsReadAsTabSeparatedAndCsvText) {
    std::vector<TSearchOutcome> rows = {Row(SearchName(TSearchKind::Move, 1), false, 1.23456, 50),
                                        Row(SearchName(TSearchKind::Move, 2), false, 0.5, -1),
                                        Row(SearchName(TSearchKind::Push, 1), true, 20, 310)};
    rows[0].Report.Fastest = rows[0].Report.FewestNodes = true;
    rows[2].Report.FewestNodes = true;
    // Times print to three decimals (1.23456 reads 1.235), an unfound row leaves its node and step
    // cells blank, and both marks join as "fastest, fewest nodes".
    EXPECT_EQ(ComparisonTsv(rows),
              "Search\tFound\tSearched nodes\tMove steps\tPush steps\tTime (ms)\tBest\n"
              "(4 Dir) A* H=dx+dy\tyes\t50\t12\t\t1.235\tfastest, fewest nodes\n"
              "(8 Dir) Breadth-First Search\tno\t\t\t\t0.500\t\n"
              "A* H=dx+dy (BM)\tyes\t310\t12\t3\t20.000\tfewest nodes\n");
    // CSV lines end in CRLF and quote any field holding a comma; the Runs column reads 1 for these
    // hand-made rows.
    EXPECT_EQ(ComparisonCsv(rows, "rooms, 2.map"),
              "Map,Runs,Search,Found,Searched nodes,Move steps,Push steps,Time (ms),Best\r\n"
              "\"rooms, 2.map\",1,(4 Dir) A* H=dx+dy,yes,50,12,,1.235,\"fastest, fewest nodes\"\r\n"
              "\"rooms, 2.map\",1,(8 Dir) Breadth-First Search,no,,,,0.500,\r\n"
              "\"rooms, 2.map\",1,A* H=dx+dy (BM),yes,310,12,3,20.000,fewest nodes\r\n");
}

TEST(SearchComparisonTest, TheTimeColumnSaysItIsTheMedianOfTheRuns) {
    const TMapData map = PushMap();
    for (const int32_t runs : {1, 3}) {
        const std::vector<TSearchOutcome> rows = CompareSearches(map, runs, 0);
        ASSERT_FALSE(rows.empty());
        // One time per timed run, so three runs give three entries.
        for (const TSearchOutcome& row : rows) EXPECT_EQ(row.Report.TimesMs.size(), size_t(runs));  // the warm-up untimed
        // The time column's header names the median once there is more than one run.
        EXPECT_EQ(ComparisonHeader(ComparisonRuns(rows))[ccTime], runs == 1 ? "Time (ms)" : "Time (ms, median of 3)");
        const std::string csv = ComparisonCsv(rows, "m.map");
        // Each CSV line gives the map name and then the run count.
        EXPECT_NE(csv.find("\r\nm.map," + std::to_string(runs) + ","), std::string::npos);
    }
}

}  // namespace
