// The prepared search: preparing maps of 512 and 1000 cells a side (time, the memory the
// preparation reports, the graph's size and its core; the peak memory while preparing is
// prepared_peak_memory's), and its searches on the four 512 x 512 maps of
// GridProblems.h beside Jump Point Search on eight directions: each iteration runs the whole
// problem set with one search, then with the other (each in its own steady state: Jump Point
// Search writes the whole record, which would leave every problem of the other search starting
// from cold caches). "ratio" is Jump Point Search's time over the prepared search's, the median
// over iterations. The four-direction searches are timed alone; npm
// l1-path-finder is timed beside them by bench/peers/run-l1-path-finder.sh.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "GraphSearch.h"
#include "BenchMeasures.h"
#include "GridProblems.h"
#include "ProcessMemory.h"
#include "RandomMaps.h"
#include "TestMaps.h"

namespace {

using Clock = benchmeasures::ThreadClock;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double MicrosecondsSince(Clock::time_point t0) { return std::chrono::duration<double, std::micro>(Clock::now() - t0).count(); }

struct BigMap {
    const char* name;
    TMapData (*make)(int32_t side);
};

// The generators of GridProblems.h at any side; the arena keeps its share of blocks per area.
const BigMap kBigMaps[] = {
    {"rooms", [](int32_t side) { return searchtest::Rooms(side, 31, 1); }},
    {"arena", [](int32_t side) { return searchtest::Arena(side, 60 * side / 512 * side / 512, 2); }},
    {"maze", [](int32_t side) { return searchtest::Maze(side, 3); }},
    {"random20", [](int32_t side) { return searchtest::RandomWalls(side, side, 20, 4); }},
    {"random35", [](int32_t side) { return searchtest::RandomWalls(side, side, 35, 5); }},
};

void BM_Prepare(benchmark::State& state, const BigMap& big, int32_t side, TNeighbourhood n) {
    const TMapData map = big.make(side);
    size_t bytes = 0;
    int32_t subgoals = 0, core = 0;
    int64_t edges = 0;
    for (auto _ : state) {
        const std::optional<TPreparedGrid> grid = TPreparedGrid::Prepare(map, n);
        if (!grid) state.SkipWithError("not prepared");
        bytes = grid->MemoryBytes();
        subgoals = grid->Subgoals();
        core = grid->CoreSubgoals();
        edges = grid->Edges();
    }
    state.counters["MB"] = double(bytes) / (1024 * 1024);
    state.counters["subgoals"] = subgoals;
    state.counters["core"] = core;
    state.counters["edges"] = double(edges);
}

// Both searches on the whole set, in turn.
void BM_AgainstJumpPoint(benchmark::State& state, const gridbench::TProblemSet& set) {
    const std::optional<TPreparedGrid> grid = TPreparedGrid::Prepare(set.map, TNeighbourhood::Eight);
    TMapData map = set.map;
    TSearchedMap result = searchtest::ResultFor(map);
    std::vector<double> preparedUs, jumpUs, ratios;
    double nodes = 0;
    for (auto _ : state) {
        nodes = 0;
        auto t0 = Clock::now();
        for (const gridbench::TProblem& p : set.problems) {
            if (!PreparedGridSearch(*grid, p.start, p.goal, result)) state.SkipWithError("no path");
            nodes += result.SearchedNodes;
            if (std::abs(result.Cost - p.optimum) > 1e-6 * p.optimum) state.SkipWithError("not the optimum");
        }
        const double prepared = MicrosecondsSince(t0);
        t0 = Clock::now();
        for (const gridbench::TProblem& p : set.problems) {
            map.SokoPos = p.start;
            map.TargetPos = p.goal;
            if (!GridSearchJumpPoint(map, result)) state.SkipWithError("no path");
        }
        const double jump = MicrosecondsSince(t0);
        preparedUs.push_back(prepared / double(set.problems.size()));
        jumpUs.push_back(jump / double(set.problems.size()));
        ratios.push_back(jump / prepared);
        state.SetIterationTime((prepared + jump) / 1e6);
    }
    state.counters["prepared_us"] = Median(preparedUs);
    state.counters["jps_us"] = Median(jumpUs);
    state.counters["ratio"] = Median(ratios);
    state.counters["nodes"] = nodes / double(set.problems.size());
}

void BM_Four(benchmark::State& state, const gridbench::TProblemSet& set) {
    const std::optional<TPreparedGrid> grid = TPreparedGrid::Prepare(set.map, TNeighbourhood::Four);
    TSearchedMap result = searchtest::ResultFor(set.map);
    double nodes = 0;
    for (auto _ : state) {
        nodes = 0;
        for (const gridbench::TProblem& p : set.problems) {
            if (!PreparedGridSearch(*grid, p.start, p.goal, result)) state.SkipWithError("no path");
            nodes += result.SearchedNodes;
        }
    }
    const double count = double(set.problems.size());
    state.counters["problem"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["nodes"] = nodes / count;
}

void RegisterAll() {
    for (const int32_t side : {512, 1000})
        for (const BigMap& big : kBigMaps)
            for (const TNeighbourhood n : {TNeighbourhood::Four, TNeighbourhood::Eight})
                benchmark::RegisterBenchmark(("BM_Prepare/" + std::string(big.name) + "/" + std::to_string(side) +
                                              (n == TNeighbourhood::Four ? "/four" : "/eight"))
                                                 .c_str(),
                                             [&big, side, n](benchmark::State& state) { BM_Prepare(state, big, side, n); })
                    ->UseRealTime()  // the preparation runs on two threads: "Time" is what a user waits
                    ->Unit(benchmark::kMillisecond);
    for (const gridbench::TProblemSet& set : gridbench::ProblemSets()) {
        benchmark::RegisterBenchmark(("BM_AgainstJumpPoint/" + set.name).c_str(),
                                     [&set](benchmark::State& state) { BM_AgainstJumpPoint(state, set); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Four/" + set.name).c_str(), [&set](benchmark::State& state) { BM_Four(state, set); })
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    kestrow::KeepFreedMemoryInProcess();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
