// The grid searches on scenario files: every problem of every fixture under data/ (maps of
// rooms and of random walls at three densities, and the corner example), each with the cheapest
// octile length worked out independently when the files were written and printed as benchmark
// files print it, to six significant digits or to eight decimals.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "GraphSearch.h"
#include "GridBenchmarkMap.h"
#include "GridReference.h"
#include "ScenarioFile.h"
#include "TestMaps.h"
#include "ImportTesting.h"

namespace {

// Eight neighbours, octile step cost, octile estimate and weight 1: the rule under which the
// scenario files' lengths were worked out, so the reference cost and every replay use it.
constexpr TGridSearchOptions kBenchmarkRule{TNeighbourhood::Eight, TStepCost::Octile, TEstimate::Octile, 1};

// The files' own rounding: six significant digits reach 5e-6 of the length.
bool MatchesTheFile(double cost, double optimum) { return std::abs(cost - optimum) <= 1e-5 * std::max(1.0, optimum); }

// One search to run on each problem: an algorithm and the options it is given.
struct Searched {
    TGridAlgorithm algorithm;
    TGridSearchOptions options;
};

// The benchmark rule under several algorithms, plus other estimates, a weight of 2 and Greedy.
// GridSearchIsExact decides per entry whether the file's length must be met or only not undercut.
const Searched kSearches[] = {
    {TGridAlgorithm::Dijkstra, kBenchmarkRule},
    {TGridAlgorithm::AStar, kBenchmarkRule},
    {TGridAlgorithm::AStar, {TNeighbourhood::Eight, TStepCost::Octile, TEstimate::Euclidean, 1}},
    {TGridAlgorithm::AStar, {TNeighbourhood::Eight, TStepCost::Octile, TEstimate::Chebyshev, 1}},
    {TGridAlgorithm::BidirectionalAStar, kBenchmarkRule},
    {TGridAlgorithm::JumpPoint, kBenchmarkRule},
    {TGridAlgorithm::AStar, {TNeighbourhood::Eight, TStepCost::Octile, TEstimate::Octile, 2}},
    {TGridAlgorithm::Greedy, kBenchmarkRule},
    {TGridAlgorithm::BidirectionalBFS, kBenchmarkRule},
};

// Map is indexed [X][Y] with X the row, and a zero cell is a wall.
bool Blocked(const TMapData& map, TPoint p) { return map.Map[p.X][p.Y] == 0; }

TEST(GridSearchesOnScenarioFiles, ExactSearchesGiveEveryOptimumAndTheOthersNoLess) {
    namespace fs = std::filesystem;
    // The counts are checked at the end against the fixtures, so a file that is skipped or unread
    // shows up there.
    int files = 0, problems = 0, blocked = 0;
    for (const auto& entry : fs::directory_iterator(KESTROW_SEARCH_TEST_DATA)) {
        // Only scenario files are read; the .map files they name sit in the same directory.
        if (entry.path().extension() != ".scen") continue;
        ++files;
        const kestrow::TScenario scenario = kestrow::LoadScenarioFile(entry.path().string());
        for (const kestrow::TScenarioProblem& problem : scenario.Problems) {
            // The map is found from the scenario's file name and the problem's map path, loaded,
            // and given the problem's start and end; it is rebuilt for every problem.
            const TMapData map = kestrow::PlaceScenarioProblem(
                importtest::LoadGridBenchmarkMap(kestrow::FindScenarioMap(scenario.FileName, problem.MapPath)), scenario, problem);
            SCOPED_TRACE(entry.path().filename().string() + " line " + std::to_string(problem.Line));
            // A problem starting or ending on a wall is counted apart and not searched.
            if (Blocked(map, map.SokoPos) || Blocked(map, map.TargetPos)) {
                ++blocked;
                continue;
            }
            ++problems;
            // The reference is checked against the file first, so a mismatch here points at the
            // fixture or the reference rather than at the searches.
            EXPECT_TRUE(MatchesTheFile(searchtest::ReferenceCost(map, kBenchmarkRule), problem.OptimalLength));
            for (const Searched& s : kSearches) {
                SCOPED_TRACE("algorithm " + std::to_string(int(s.algorithm)) + " estimate " +
                             std::to_string(int(s.options.Estimate)) + " weight " + std::to_string(s.options.Weight));
                // A fresh result for each search, so marks from one run cannot pass as another's.
                TSearchedMap result = searchtest::ResultFor(map);
                ASSERT_TRUE(GridSearch(s.algorithm, map, result, s.options));
                EXPECT_EQ(searchtest::ReplayGridPath(map, result.PathText, kBenchmarkRule).problem, "");
                // Exact searches must match the file within its rounding. The others may be longer
                // but never shorter than the optimum, less the same 1e-5 relative slack.
                if (GridSearchIsExact(s.algorithm, s.options)) {
                    EXPECT_TRUE(MatchesTheFile(result.Cost, problem.OptimalLength))
                        << result.Cost << " against the file's " << problem.OptimalLength;
                } else {
                    EXPECT_GE(result.Cost, problem.OptimalLength * (1 - 1e-5));
                }
            }
        }
    }
    EXPECT_EQ(files, 6);  // wide1200.map among them, past 1000 a side
    EXPECT_GT(problems, 90);
    EXPECT_EQ(blocked, 1);  // rooms.map.scen holds one line that starts on a wall
}

TEST(GridSearchesOnScenarioFiles, ThePreparedSearchPreparesEachMapOnceAndGivesEveryOptimum) {
    namespace fs = std::filesystem;
    int problems = 0;
    for (const auto& entry : fs::directory_iterator(KESTROW_SEARCH_TEST_DATA)) {
        if (entry.path().extension() != ".scen") continue;
        const kestrow::TScenario scenario = kestrow::LoadScenarioFile(entry.path().string());
        // One prepared grid per scenario file, built from its first problem's map with eight
        // neighbours. It is reused for the file's later problems, whose start and end go to each
        // search separately.
        std::optional<TPreparedGrid> grid;
        for (const kestrow::TScenarioProblem& problem : scenario.Problems) {
            const TMapData map = kestrow::PlaceScenarioProblem(
                importtest::LoadGridBenchmarkMap(kestrow::FindScenarioMap(scenario.FileName, problem.MapPath)), scenario, problem);
            if (!grid) grid = TPreparedGrid::Prepare(map, TNeighbourhood::Eight);
            ASSERT_TRUE(grid);
            SCOPED_TRACE(entry.path().filename().string() + " line " + std::to_string(problem.Line));
            TSearchedMap result = searchtest::ResultFor(map);
            // The search runs before the wall check, so a problem on a wall must be reported as
            // not found, not merely skipped.
            const bool found = PreparedGridSearch(*grid, map.SokoPos, map.TargetPos, result);
            if (Blocked(map, map.SokoPos) || Blocked(map, map.TargetPos)) {
                EXPECT_FALSE(found);
                continue;
            }
            ++problems;
            ASSERT_TRUE(found);
            EXPECT_TRUE(MatchesTheFile(result.Cost, problem.OptimalLength)) << result.Cost << " against the file's " << problem.OptimalLength;
            EXPECT_EQ(searchtest::ReplayGridPath(map, result.PathText, kBenchmarkRule).problem, "");
        }
    }
    EXPECT_GT(problems, 90);
}

}  // namespace
