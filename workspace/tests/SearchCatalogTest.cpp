// The one table of searches: what the window's lists show and the command line names.

#include <algorithm>
#include <atomic>
#include <memory>

#include "MapPreparation.h"
#include "SearchCatalog.h"
#include "SearchRun.h"
#include "WorkspaceFixture.h"

namespace {

using namespace kestrow;

TEST(SearchCatalogTest, HoldsTheFiveSearchesInTheOrderOfTheirLists) {
    const struct {
        const char* name;
        const char* caption;
        const char* cliName;
        TSearchKind kind;
        int index;  // in the list of its kind
    } expected[] = {
        {"MoveSearchBFS4", "(4 Dir) Breadth-First Search", "bfs4", TSearchKind::Move, 0},
        {"MoveSearchAStar4", "(4 Dir) A* H=dx+dy", "astar4", TSearchKind::Move, 1},
        {"MoveSearchBFS8", "(8 Dir) Breadth-First Search", "bfs8", TSearchKind::Move, 2},
        {"PushSearchBFS", "Breadth-First Search", "push-bfs", TSearchKind::Push, 0},
        {"PushSearchAStar", "A* H=dx+dy", "push-astar", TSearchKind::Push, 1},
    };
    ASSERT_EQ(SearchCatalog().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TSearchEntry& entry = SearchCatalog()[i];
        SCOPED_TRACE(entry.Name);
        EXPECT_EQ(entry.Name, expected[i].name);
        EXPECT_EQ(entry.Caption, expected[i].caption);
        EXPECT_EQ(entry.CliName, expected[i].cliName);
        EXPECT_EQ(entry.Kind, expected[i].kind);
        EXPECT_EQ(SearchAt(entry.Kind, expected[i].index), &entry);
        EXPECT_EQ(FindSearch(entry.CliName), &entry);
    }
    for (int outside : {-1, 3, 100}) EXPECT_EQ(SearchAt(TSearchKind::Move, outside), nullptr) << outside;
    EXPECT_EQ(SearchAt(TSearchKind::Push, 2), nullptr);
    EXPECT_EQ(FindSearch("dijkstra"), &GridSearchCatalog()[1]);  // the grid searches' table
    EXPECT_EQ(FindSearch("push-dijkstra"), nullptr);
    EXPECT_EQ(FindSearch("MoveSearchBFS4"), nullptr);  // the command line uses its own names
    EXPECT_EQ(ModeName(false), "BP");
    EXPECT_EQ(ModeName(true), "BM");
}

// The grid searches run under the grid benchmarks' rule, and say whether they are exact there.
TEST(SearchCatalogTest, GridEntriesRunTheGridSearchesUnderTheBenchmarksRule) {
    const TGridAlgorithm algorithms[] = {TGridAlgorithm::BFS,    TGridAlgorithm::Dijkstra,         TGridAlgorithm::AStar,
                                         TGridAlgorithm::Greedy, TGridAlgorithm::BidirectionalBFS, TGridAlgorithm::BidirectionalAStar,
                                         TGridAlgorithm::JumpPoint};
    TMapData map = workspacetest::PictureMap(8, 8, {"#######", "#@....#", "#.##..#", "#...#.#", "#.#..+#", "#######"}, '#');
    ASSERT_EQ(GridSearchCatalog().size(), std::size(algorithms) + 1);  // and the prepared search
    for (size_t i = 0; i < std::size(algorithms); ++i) {
        const TSearchEntry& entry = GridSearchCatalog()[i];
        SCOPED_TRACE(entry.Name);
        EXPECT_EQ(entry.Kind, TSearchKind::Move);
        EXPECT_EQ(FindSearch(entry.CliName), &entry);
        EXPECT_EQ(entry.ExactOnGrid, GridSearchIsExact(algorithms[i], TGridSearchOptions{}));
        EXPECT_EQ(entry.RunPrepared, nullptr);
        EXPECT_FALSE(entry.MarksPathOnly);
        TSearchedMap viaCatalog = searchtest::ResultFor(map), direct = searchtest::ResultFor(map);
        ASSERT_TRUE(entry.Run(map, viaCatalog, false));
        ASSERT_TRUE(GridSearch(algorithms[i], map, direct, TGridSearchOptions{}));
        EXPECT_EQ(viaCatalog.PathText, direct.PathText);
        EXPECT_EQ(viaCatalog.Cost, direct.Cost);
    }
    for (const TSearchEntry& entry : SearchCatalog()) EXPECT_FALSE(entry.ExactOnGrid) << entry.Name;
}

// The prepared search gives Dijkstra's cost whether it prepares the map itself or is handed a
// preparation made once, and marks only its path.
TEST(SearchCatalogTest, ThePreparedEntryAnswersFromAPreparationOrMakesOne) {
    const TSearchEntry& entry = GridSearchCatalog().back();
    EXPECT_EQ(FindSearch("prepared"), &entry);
    EXPECT_TRUE(entry.ExactOnGrid);
    EXPECT_TRUE(entry.MarksPathOnly);
    ASSERT_NE(entry.RunPrepared, nullptr);
    const TMapData map = workspacetest::PictureMap(8, 8, {"#######", "#@....#", "#.##..#", "#...#.#", "#.#..+#", "#######"}, '#');
    TSearchedMap dijkstra = searchtest::ResultFor(map);
    ASSERT_TRUE(GridSearch(TGridAlgorithm::Dijkstra, map, dijkstra, TGridSearchOptions{}));

    const TMapPreparation preparation = PrepareMap(map);
    ASSERT_NE(preparation.Prepared(), nullptr);
    EXPECT_EQ(preparation.MemoryBytes, preparation.Grid->MemoryBytes());
    EXPECT_GT(preparation.MemoryBytes, 0u);
    for (const TPreparedGrid* prepared : {preparation.Prepared(), static_cast<const TPreparedGrid*>(nullptr)}) {
        SCOPED_TRACE(prepared ? "handed a preparation" : "preparing");
        const TSearchOutcome run = RunRepeated(map, entry, false, 2, prepared);
        ASSERT_TRUE(run.Report.Found);
        EXPECT_DOUBLE_EQ(run.Result.Cost, dijkstra.Cost);
        ASSERT_TRUE(run.Report.Figures.Cost);  // shown beside the steps, as a grid search's
        EXPECT_DOUBLE_EQ(*run.Report.Figures.Cost, dijkstra.Cost);
        EXPECT_EQ(run.Result.Steps, dijkstra.Steps);
        // Every marked cell lies on the path.
        int32_t marked = 0;
        for (int32_t r = 0; r < map.Height; ++r)
            for (int32_t c = 0; c < map.Width; ++c)
                if (run.Result.Cells[r][c] != TPoint{0, 0}) {
                    ++marked;
                    EXPECT_NE(std::find(run.Result.Path.begin(), run.Result.Path.end(), TPoint{r, c}), run.Result.Path.end())
                        << r << "," << c;
                }
        EXPECT_EQ(marked, run.Result.Steps);  // the start keeps its pair
    }
}

// A map searched again and again is prepared once; a changed wall or box cell prepares it anew,
// and a preparation stopped by the progress scope is not kept.
TEST(SearchCatalogTest, TheLastMapsPreparationIsKeptUntilTheMapChanges) {
    TMapData map = workspacetest::PictureMap(8, 8, {"#######", "#@....#", "#.##..#", "#...#.#", "#.#..+#", "#######"}, '#');
    const std::shared_ptr<const TMapPreparation> first = LastMapPreparation(map);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LastMapPreparation(map), first);
    map.SokoPos = {2, 1};  // the points are not prepared
    EXPECT_EQ(LastMapPreparation(map), first);

    map.Map[3][3] = 0;
    const std::shared_ptr<const TMapPreparation> walled = LastMapPreparation(map);
    ASSERT_NE(walled, nullptr);
    EXPECT_NE(walled, first);
    map.BoxPos = {1, 3};  // the box's cell is blocked
    EXPECT_NE(LastMapPreparation(map), walled);

    map.Map[3][3] = 1;
    std::atomic<bool> stop{true};
    {
        const TSearchProgressScope stopped({}, &stop);
        EXPECT_EQ(LastMapPreparation(map), nullptr);
    }
    EXPECT_NE(LastMapPreparation(map), nullptr);
}

TEST(SearchCatalogTest, EachEntryRunsItsOwnSearch) {
    // A map on which the searches answer differently: the eight-direction search goes
    // diagonally, and the two push modes trade pushes for moves.
    const TMapData map = workspacetest::PictureMap(8, 8, {
                                                             "#######",
                                                             "#.....#",
                                                             "#.#.#.#",
                                                             "#+@$..#",
                                                             "#######",
                                                         },
                                                 '#');
    using Move = bool (*)(const TMapData&, TSearchedMap&);
    using Push = bool (*)(const TMapData&, TSearchedMap&, bool);
    const struct {
        const char* cliName;
        Move move;
        Push push;
    } engines[] = {
        {"bfs4", MoveSearchBFS4, nullptr},        {"astar4", MoveSearchAStar4, nullptr},
        {"bfs8", MoveSearchBFS8, nullptr},        {"push-bfs", nullptr, PushSearchBFS},
        {"push-astar", nullptr, PushSearchAStar},
    };
    TMapData boxless = map;
    boxless.BoxPos = {-1, -1};
    boxless.TargetPos = {1, 5};
    for (const auto& engine : engines) {
        SCOPED_TRACE(engine.cliName);
        const TSearchEntry& entry = *FindSearch(engine.cliName);
        for (bool movesFirst : {false, true}) {
            const TMapData& searched = engine.move ? boxless : map;
            TSearchedMap viaCatalog = searchtest::ResultFor(searched), direct = searchtest::ResultFor(searched);
            ASSERT_TRUE(entry.Run(searched, viaCatalog, movesFirst));
            ASSERT_TRUE(engine.move ? engine.move(searched, direct) : engine.push(searched, direct, movesFirst));
            EXPECT_EQ(viaCatalog.PathText, direct.PathText);
            EXPECT_EQ(viaCatalog.SearchedNodes, direct.SearchedNodes);
        }
    }
}

}  // namespace
