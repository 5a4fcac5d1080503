// A scenario's problems run on one map: each found cost beside the file's optimum, a problem on
// a wall left blocked, and a stop leaving the rest not run, for a search that prepares the map too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridReference.h"
#include "ScenarioRun.h"
#include "TestMaps.h"

namespace {

using namespace kestrow;
using State = TProblemRun::TState;

// A 12 x 12 map: a wall across most of row 5, and (9, 9) walled in.
TMapData ProblemMap() {
    TMapData map = searchtest::OpenMap(12, 12);
    for (int32_t c = 0; c < 10; ++c) map.Map[5][size_t(c)] = 0;
    searchtest::WallIn(map, {9, 9});
    return map;
}

TScenario Problems(const std::vector<std::pair<TPoint, TPoint>>& pairs) {
    TScenario scenario;
    for (const auto& [start, goal] : pairs) {
        TScenarioProblem& problem = scenario.Problems.emplace_back();
        problem.MapPath = "m.map";
        problem.MapWidth = problem.MapHeight = 12;
        problem.Start = start;
        problem.Goal = goal;
    }
    return scenario;
}

const std::vector<std::pair<TPoint, TPoint>> kPairs = {
    {{0, 0}, {11, 0}},   // round the wall's open end
    {{5, 2}, {0, 0}},    // starts on the wall
    {{0, 0}, {9, 9}},    // walled in
    {{11, 11}, {6, 1}},
};

TEST(ScenarioRunTest, EveryProblemIsRunInOrderWithItsCostOrWhyNot) {
    const TMapData map = ProblemMap();
    const TScenario scenario = Problems(kPairs);
    for (const char* name : {"dijkstra", "prepared"}) {
        SCOPED_TRACE(name);
        TWorkControl control;
        const TScenarioRuns made = RunScenarioProblems(map, scenario, {0, 1, 2, 3}, *FindSearch(name), {}, control);
        const std::vector<TProblemRun>& runs = made.Runs;
        ASSERT_EQ(runs.size(), 4u);
        // The prepared search's runs carry the map's preparation, for its time and memory.
        const bool prepared = std::string(name) == "prepared";
        ASSERT_EQ(made.Preparation != nullptr, prepared);
        if (prepared) {
            EXPECT_GT(made.Preparation->Ms, 0);
            EXPECT_GT(made.Preparation->MemoryBytes, 0u);
        }
        EXPECT_EQ(runs[1].State, State::Blocked);
        EXPECT_EQ(runs[2].State, State::NotFound);
        for (size_t i : {size_t(0), size_t(3)}) {
            TMapData placed = map;
            placed.SokoPos = kPairs[i].first;
            placed.TargetPos = kPairs[i].second;
            EXPECT_EQ(runs[i].State, State::Found);
            EXPECT_NEAR(runs[i].Cost, searchtest::ReferenceCost(placed, {}), 1e-9) << i;
        }
    }
}

TEST(ScenarioRunTest, AStopLeavesTheProblemsNotRunEvenWhileTheMapIsPrepared) {
    TMapData map = ProblemMap();
    map.Map[0][11] = 0;  // a map no earlier test prepared
    const TScenario scenario = Problems(kPairs);
    for (const char* name : {"dijkstra", "prepared"}) {
        SCOPED_TRACE(name);
        TWorkControl control;
        control.Cancel();
        for (const TProblemRun& run : RunScenarioProblems(map, scenario, {0, 1, 2, 3}, *FindSearch(name), {}, control).Runs)
            EXPECT_EQ(run.State, State::NotRun);
    }
    // The preparation is told as work on the problems, so that progress never reads "1 of 0".
    TWorkControl control;
    control.Cancel();
    RunScenarioProblems(map, scenario, {0, 1, 2, 3}, *FindSearch("prepared"), {}, control);
    EXPECT_EQ(control.Progress().Items, 4);
    EXPECT_EQ(control.Progress().Runs, 0);
}

}  // namespace
