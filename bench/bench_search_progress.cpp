// What the progress hook costs and how soon it can stop a search, for every search of the
// engine (the push searches in both modes, the grid searches on eight directions without
// corner cutting with octile cost) on 1000 x 1000 maps: open, 20 % random walls and a
// maze, the man and the box in one corner and the end point in the opposite one.
//
// BM_HookCost runs each search without a scope and with a hook that counts its reports and a
// stop flag never set, in turn on the same map, and gives the median of each and their ratio.
// BM_ReportGaps runs the search with a hook that notes the time of every report: the longest
// wait for a report (from the call, between two reports, or from the last report to the
// return); then it runs it three times more and sets the stop flag from another thread at a
// quarter, a half and three quarters of the search's time: the longest time from setting the
// flag to the search's return, its memory released.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GraphSearch.h"
#include "ProcessMemory.h"
#include "RandomMaps.h"
#include "TestMaps.h"

namespace {

using Clock = std::chrono::steady_clock;

enum MapKind { kOpen, kWalls20, kMaze };
const char* const kMapNames[] = {"open", "walls20", "maze"};

const TMapData& BenchMap(MapKind kind) {
    static const std::vector<TMapData> maps = [] {
        std::vector<TMapData> m = {searchtest::OpenMap(1000, 1000), searchtest::RandomWalls(1000, 1000, 20, 7001),
                                   searchtest::Maze(1000, 3)};
        for (TMapData& map : m) {
            searchtest::Clear(map, 0, 0, 3, 3);
            searchtest::Place(map, {1, 1}, {997, 997}, {2, 2});
        }
        return m;
    }();
    return maps[kind];
}

struct NamedSearch {
    const char* name;
    bool (*run)(const TMapData&, TSearchedMap&);
};

template <bool (*Search)(const TMapData&, TSearchedMap&, bool), bool MovesFirst>
bool InMode(const TMapData& map, TSearchedMap& result) {
    return Search(map, result, MovesFirst);
}

// Eight directions without corner cutting, octile cost and estimate.
template <TGridAlgorithm Algorithm>
bool Grid(const TMapData& map, TSearchedMap& result) {
    return GridSearch(Algorithm, map, result, TGridSearchOptions{});
}

const NamedSearch kSearches[] = {
    {"bfs4", MoveSearchBFS4},
    {"astar4", MoveSearchAStar4},
    {"bfs8", MoveSearchBFS8},
    {"push-bfs BP", InMode<PushSearchBFS, false>},
    {"push-bfs BM", InMode<PushSearchBFS, true>},
    {"push-astar BP", InMode<PushSearchAStar, false>},
    {"push-astar BM", InMode<PushSearchAStar, true>},
    {"grid-bfs", Grid<TGridAlgorithm::BFS>},
    {"grid-dijkstra", Grid<TGridAlgorithm::Dijkstra>},
    {"grid-astar", Grid<TGridAlgorithm::AStar>},
    {"grid-greedy", Grid<TGridAlgorithm::Greedy>},
    {"grid-bibfs", Grid<TGridAlgorithm::BidirectionalBFS>},
    {"grid-biastar", Grid<TGridAlgorithm::BidirectionalAStar>},
    {"grid-jps", Grid<TGridAlgorithm::JumpPoint>},
};

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_HookCost(benchmark::State& state) {
    const NamedSearch& search = kSearches[state.range(0)];
    const TMapData& map = BenchMap(MapKind(state.range(1)));
    TSearchedMap result = searchtest::ResultFor(map);
    std::vector<double> bare, hooked, ratios;
    int64_t reports = 0;
    bool hookFirst = false;
    for (auto _ : state) {
        double bareMs = 0, hookedMs = 0;
        const auto runBare = [&] {
            const auto t0 = Clock::now();
            search.run(map, result);
            bareMs = MsSince(t0);
        };
        const auto runHooked = [&] {
            reports = 0;
            const std::atomic<bool> stop{false};
            TSearchProgressScope scope([&](int64_t) { return ++reports > 0; }, &stop);
            const auto t0 = Clock::now();
            search.run(map, result);
            hookedMs = MsSince(t0);
        };
        // Each goes first in every other iteration, so neither gains from the order.
        if (hookFirst) runHooked();
        runBare();
        if (!hookFirst) runHooked();
        hookFirst = !hookFirst;
        bare.push_back(bareMs);
        hooked.push_back(hookedMs);
        ratios.push_back(hookedMs / bareMs);
        state.SetIterationTime((bareMs + hookedMs) / 1000);
    }
    state.counters["bare_ms"] = Median(bare);
    state.counters["hooked_ms"] = Median(hooked);
    state.counters["ratio"] = Median(ratios);
    state.counters["reports"] = double(reports);
    state.SetLabel(std::string(search.name) + " " + kMapNames[state.range(1)]);
}

void BM_ReportGaps(benchmark::State& state) {
    const NamedSearch& search = kSearches[state.range(0)];
    const TMapData& map = BenchMap(MapKind(state.range(1)));
    TSearchedMap result = searchtest::ResultFor(map);
    double longestGap = 0, stopToReturn = 0;
    int64_t reports = 0;
    for (auto _ : state) {
        // Every report's time, from the call to the return.
        std::vector<double> times;
        const auto t0 = Clock::now();
        {
            TSearchProgressScope scope([&](int64_t) {
                times.push_back(MsSince(t0));
                return true;
            });
            search.run(map, result);
        }
        const double wholeMs = MsSince(t0);
        times.push_back(wholeMs);
        double previous = 0;
        for (const double t : times) {
            longestGap = std::max(longestGap, t - previous);
            previous = t;
        }
        reports = int64_t(times.size()) - 1;

        // Stopped from another thread, as a window's Cancel does.
        for (const double share : {0.25, 0.5, 0.75}) {
            std::atomic<bool> stop{false};
            Clock::time_point setAt;
            std::thread canceller([&] {
                std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(share * wholeMs));
                setAt = Clock::now();
                stop = true;
            });
            bool found = false;
            {
                TSearchProgressScope scope({}, &stop);
                found = search.run(map, result);
            }
            const Clock::time_point returned = Clock::now();
            canceller.join();
            if (!found && returned > setAt) stopToReturn = std::max(stopToReturn, MsSince(setAt) - MsSince(returned));
        }
        state.SetIterationTime(wholeMs / 1000);
    }
    state.counters["reports"] = double(reports);
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["stop_to_return_ms"] = stopToReturn;
    state.SetLabel(std::string(search.name) + " " + kMapNames[state.range(1)]);
}

void Cases(benchmark::internal::Benchmark* b) {
    for (int search = 0; search < int(std::size(kSearches)); ++search)
        for (const int kind : {kOpen, kWalls20, kMaze}) b->Args({search, kind});
    b->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_HookCost)->Apply(Cases)->Iterations(5);
BENCHMARK(BM_ReportGaps)->Apply(Cases)->Iterations(2);

int main(int argc, char** argv) {
    kestrow::KeepFreedMemoryInProcess();  // as the program does
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
