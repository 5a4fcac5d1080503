// The grid searches on the four 512 x 512 maps of GridProblems.h: each iteration solves the
// map's whole problem set; "problem" is the time per problem and "nodes" the cells expanded per
// problem. Everything a search does for its record counts (the framed grid, the marks, the copy
// into Cells, the path text).
//
//   bench_grid_search --write-problems=DIR   writes the maps and problems as grid benchmark
//                                             files for bench/peers/run-pathfinding.sh, and ends.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "GraphSearch.h"
#include "GridProblems.h"
#include "ProcessMemory.h"
#include "TestMaps.h"

namespace {

struct Timed {
    const char* name;
    TGridAlgorithm algorithm;
    TGridSearchOptions options;
};

constexpr TGridSearchOptions kOctile{TNeighbourhood::Eight, TStepCost::Octile, TEstimate::Octile, 1};
constexpr TGridSearchOptions kUnit8{TNeighbourhood::Eight, TStepCost::Unit, TEstimate::Chebyshev, 1};
constexpr TGridSearchOptions kUnit4{TNeighbourhood::Four, TStepCost::Unit, TEstimate::Manhattan, 1};

const Timed kTimed[] = {
    {"AStar", TGridAlgorithm::AStar, kOctile},
    {"JumpPoint", TGridAlgorithm::JumpPoint, kOctile},
    {"Dijkstra", TGridAlgorithm::Dijkstra, kOctile},
    {"BidirectionalAStar", TGridAlgorithm::BidirectionalAStar, kOctile},
    {"WeightedAStar2", TGridAlgorithm::AStar, {TNeighbourhood::Eight, TStepCost::Octile, TEstimate::Octile, 2}},
    {"Greedy", TGridAlgorithm::Greedy, kOctile},
    {"BFS8", TGridAlgorithm::BFS, kUnit8},
    {"BidirectionalBFS8", TGridAlgorithm::BidirectionalBFS, kUnit8},
    {"BFS4", TGridAlgorithm::BFS, kUnit4},
    {"BidirectionalBFS4", TGridAlgorithm::BidirectionalBFS, kUnit4},
};

void RunSet(benchmark::State& state, const Timed& timed, const gridbench::TProblemSet& set) {
    TMapData map = set.map;
    TSearchedMap result = searchtest::ResultFor(map);
    double nodes = 0, excess = 0;
    for (auto _ : state) {
        nodes = excess = 0;
        for (const gridbench::TProblem& p : set.problems) {
            map.SokoPos = p.start;
            map.TargetPos = p.goal;
            if (!GridSearch(timed.algorithm, map, result, timed.options)) state.SkipWithError("no path");
            nodes += result.SearchedNodes;
            excess += result.Cost / p.optimum - 1;
        }
    }
    const double count = double(set.problems.size());
    state.counters["problem"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["nodes"] = nodes / count;
    // Only the octile searches are held to the problems' octile optimum.
    if (timed.options.Cost == TStepCost::Octile) state.counters["excess"] = excess / count;
}

void RegisterAll() {
    for (const Timed& timed : kTimed)
        for (const gridbench::TProblemSet& set : gridbench::ProblemSets())
            benchmark::RegisterBenchmark(("BM_" + std::string(timed.name) + "/" + set.name).c_str(),
                                         [&timed, &set](benchmark::State& state) { RunSet(state, timed, set); })
                ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    constexpr std::string_view kWrite = "--write-problems=";
    if (argc == 2 && std::string_view(argv[1]).starts_with(kWrite)) {
        if (gridbench::WriteProblemSets(std::string(argv[1] + kWrite.size()))) return 0;
        std::fprintf(stderr, "cannot write the problem files into %s\n", argv[1] + kWrite.size());
        return 1;
    }
    kestrow::KeepFreedMemoryInProcess();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
