// A batch of scenario problems: each problem's record and verdict, each map read and prepared
// once however the problems interleave the maps and however many threads share them, and a stop
// leaving the rest not run.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "GridReference.h"
#include "MapPreparation.h"
#include "RandomMaps.h"
#include "ScenarioBatch.h"
#include "TestMaps.h"

namespace {

using namespace kestrow;

// A 12 x 12 map: a wall across most of row 5, and (9, 9) walled in.
TMapData ProblemMap() {
    TMapData map = searchtest::OpenMap(12, 12);
    for (int32_t c = 0; c < 10; ++c) map.Map[5][size_t(c)] = 0;
    searchtest::WallIn(map, {9, 9});
    return map;
}

// Problems on the maps named, each with its optimum as the reference search gives it on `maps`.
TScenario Problems(const std::vector<std::tuple<std::string, TPoint, TPoint>>& problems,
                   const std::map<std::string, TMapData>& maps) {
    TScenario scenario;
    for (const auto& [name, start, goal] : problems) {
        TScenarioProblem& problem = scenario.Problems.emplace_back();
        const TMapData& map = maps.at(name);
        problem.MapPath = name;
        problem.MapWidth = map.Width;
        problem.MapHeight = map.Height;
        problem.Start = start;
        problem.Goal = goal;
        TMapData placed = map;
        placed.SokoPos = start;
        placed.TargetPos = goal;
        const auto free = [&](TPoint p) {
            return p.X < map.Height && p.Y < map.Width && map.Map[size_t(p.X)][size_t(p.Y)] != 0;
        };
        problem.OptimalLength = free(start) && free(goal) ? searchtest::ReferenceCost(placed, {}) : 1;
    }
    return scenario;
}

std::vector<TBatchProblem> Every(const TScenario& scenario) {
    std::vector<TBatchProblem> problems;
    for (size_t i = 0; i < scenario.Problems.size(); ++i) problems.push_back({&scenario, i});
    return problems;
}

// The maps by name, each read counted.
struct TCountedMaps {
    std::map<std::string, TMapData> Maps;
    std::map<std::string, int> Reads;
    std::mutex Guard;

    TBatchMapSource Source() {
        return {[](const TBatchProblem& p) { return std::pair(p.Problem().MapPath, p.Problem().MapPath); },
                [this](const std::string& file, kestrow::TStopFlag) {
                    const std::lock_guard lock(Guard);
                    ++Reads[file];
                    return Maps.at(file);
                }};
    }
};

TEST(ScenarioBatchTest, EveryProblemGetsItsCostOrWhyNotAndItsVerdict) {
    TCountedMaps maps;
    maps.Maps["m.map"] = ProblemMap();
    const TScenario scenario = Problems({{"m.map", {0, 0}, {11, 0}},     // round the wall's open end
                                         {"m.map", {5, 2}, {0, 0}},      // starts on the wall
                                         {"m.map", {0, 0}, {9, 9}},      // walled in
                                         {"m.map", {11, 11}, {6, 1}},
                                         {"m.map", {0, 0}, {20, 0}}},    // off the map
                                        maps.Maps);
    for (const char* name : {"dijkstra", "prepared"}) {
        SCOPED_TRACE(name);
        const TBatchOutcome made = RunScenarioBatch(Every(scenario), maps.Source(), {{FindSearch(name)}, {}, {1, true}, 2});
        ASSERT_EQ(made.Records.size(), 5u);
        const TVerdict expected[] = {TVerdict::Optimal, TVerdict::Blocked, TVerdict::NotFound, TVerdict::Optimal,
                                     TVerdict::NotRun};
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(made.Record(i, 0).Verdict, expected[i]) << i;
        EXPECT_NEAR(*made.Record(3, 0).Report.Figures.Cost, scenario.Problems[3].OptimalLength, 1e-9);
        EXPECT_EQ(made.Record(3, 0).Report.TimesMs.size(), 1u);  // the warm-up is not kept
        EXPECT_NE(made.Errors[4].find("lies off the map"), std::string::npos) << made.Errors[4];
        // The prepared search's map carries its preparation's time and memory.
        ASSERT_EQ(made.Maps.size(), 1u);
        EXPECT_EQ(made.Maps[0].Prepared, std::string(name) == "prepared");
        if (made.Maps[0].Prepared) {
            EXPECT_GT(made.Maps[0].PreparationBytes, 0u);
        }
    }
}

// The rule: an exact search off the optimum differs; an inexact one stays within its promise
// (any path, or weighted A*'s bound) and differs past it or below the optimum; a search under
// another rule answers another question, even where its count matches.
TEST(ScenarioBatchTest, OneRuleDecidesEveryVerdict) {
    const auto weighted = [](double weight) {
        TGridSearchOptions options;
        options.Weight = weight;
        return options;
    };
    TGridSearchOptions four;
    four.Neighbourhood = TNeighbourhood::Four;
    const struct {
        const char* search;
        TGridSearchOptions options;
        bool found, blocked;
        double cost;
        TVerdict verdict;
    } cases[] = {
        {"dijkstra", {}, true, false, 10, TVerdict::Optimal},
        {"dijkstra", {}, true, false, 10.000001, TVerdict::Optimal},  // the files' six digits
        {"dijkstra", {}, true, false, 11, TVerdict::Differs},
        {"prepared", {}, true, false, 9, TVerdict::Differs},
        {"jps", four, true, false, 11, TVerdict::Differs},            // its own rule, whatever the options
        {"greedy", {}, true, false, 14, TVerdict::WithinPromise},
        {"greedy", {}, true, false, 9, TVerdict::Differs},
        {"bfs", {}, true, false, 12, TVerdict::WithinPromise},        // fewest moves, octile cost
        {"astar", weighted(1.5), true, false, 15, TVerdict::WithinPromise},
        {"astar", weighted(1.5), true, false, 15.5, TVerdict::Differs},
        {"biastar", weighted(1.5), true, false, 40, TVerdict::WithinPromise},
        {"astar", four, true, false, 10, TVerdict::AnotherQuestion},
        {"bfs8", {}, true, false, 10, TVerdict::AnotherQuestion},
        {"bfs8", {}, true, false, 8, TVerdict::AnotherQuestion},      // never better than optimal
        {"bfs4", {}, true, false, 14, TVerdict::AnotherQuestion},
        {"bfs4", {}, false, false, 0, TVerdict::NotFound},
        {"astar", {}, false, false, 0, TVerdict::NotFound},
        {"astar", {}, false, true, 0, TVerdict::Blocked},
        {nullptr, {}, false, false, 0, TVerdict::NotRun},
    };
    for (const auto& c : cases) {
        TSearchReport report;
        report.Search = c.search ? FindSearch(c.search) : nullptr;
        report.GridOptions = c.options;
        report.Found = c.found;
        if (report.Search && report.Search->Grid) report.Figures.Cost = c.cost;
        else report.Figures.MoveSteps = int32_t(c.cost);
        EXPECT_EQ(VerdictOf(report, c.blocked, 10), c.verdict)
            << (c.search ? c.search : "none") << " " << c.cost << ": " << VerdictName(VerdictOf(report, c.blocked, 10));
    }
}

// Problems that take ten maps in turn, more than any fixed number of maps kept: each map is read
// and prepared once, on one thread or two, and the records keep the problems' order.
TEST(ScenarioBatchTest, InterleavedMapsAreReadAndPreparedOnceEach) {
    TCountedMaps maps;
    std::vector<std::tuple<std::string, TPoint, TPoint>> problems;
    for (uint32_t m = 0; m < 10; ++m) {
        TMapData map = searchtest::RandomWalls(16, 16, 20, 100 + m);
        map.Map[0][0] = map.Map[15][15] = map.Map[0][15] = 1;
        maps.Maps["m" + std::to_string(m) + ".map"] = map;
    }
    for (int round = 0; round < 3; ++round)
        for (int m = 0; m < 10; ++m)
            problems.emplace_back("m" + std::to_string(m) + ".map", TPoint{0, 0}, round == 1 ? TPoint{0, 15} : TPoint{15, 15});
    const TScenario scenario = Problems(problems, maps.Maps);
    for (const int32_t threads : {1, 2}) {
        SCOPED_TRACE(threads);
        maps.Reads.clear();
        const int64_t before = MapPreparationsMade();
        const TBatchOutcome made = RunScenarioBatch(Every(scenario), maps.Source(),
                                                    {{FindSearch("prepared"), FindSearch("astar")}, {}, {1, true}, threads});
        EXPECT_EQ(MapPreparationsMade() - before, 10);
        EXPECT_EQ(maps.Reads.size(), 10u);
        for (const auto& [file, reads] : maps.Reads) EXPECT_EQ(reads, 1) << file;
        ASSERT_EQ(made.Maps.size(), 10u);
        for (size_t p = 0; p < made.Problems.size(); ++p) {
            EXPECT_EQ(made.MapOf[p], p % 10);
            for (size_t s = 0; s < 2; ++s) {
                const TVerdict verdict = made.Record(p, s).Verdict;
                EXPECT_TRUE(verdict == TVerdict::Optimal || verdict == TVerdict::NotFound) << p << ": " << VerdictName(verdict);
                EXPECT_EQ(verdict, made.Record(p, 1 - s).Verdict) << p;
            }
        }
    }
}

TEST(ScenarioBatchTest, AStopLeavesTheProblemsNotRunEvenWhileTheMapIsPrepared) {
    TCountedMaps maps;
    TMapData map = ProblemMap();
    map.Map[0][11] = 0;  // a map no earlier test prepared
    maps.Maps["m.map"] = map;
    const TScenario scenario = Problems({{"m.map", {0, 0}, {11, 0}}, {"m.map", {11, 11}, {6, 1}}}, maps.Maps);
    const std::atomic<bool> stop{true};
    for (const char* name : {"dijkstra", "prepared"}) {
        SCOPED_TRACE(name);
        TBatchHooks hooks;
        hooks.Stop = &stop;
        for (const TProblemRecord& record :
             RunScenarioBatch(Every(scenario), maps.Source(), {{FindSearch(name)}, {}, {1, true}, 1}, hooks).Records)
            EXPECT_EQ(record.Verdict, TVerdict::NotRun);
    }
    // The window's Run all, cancelled at once: it ends with the records it has, each either not
    // run or whole (the worker may have run a problem of this small map before the cancel came).
    auto work = StartScenarioRun(map, std::make_shared<const TScenario>(scenario), {0, 1}, *FindSearch("prepared"), {});
    work->Cancel();
    const TWorkEnd<TBatchOutcome> end = work->Take();
    ASSERT_TRUE(end.Value) << end.Error;
    for (const TProblemRecord& record : end.Value->Records)
        EXPECT_TRUE(record.Verdict == TVerdict::NotRun || record.Verdict == TVerdict::Optimal);
}

}  // namespace
