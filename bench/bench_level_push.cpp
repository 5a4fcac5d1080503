// A push search on a level of many boxes: a 1000 x 1000 map with 10 % random walls (seeded) and
// 1,000 other boxes scattered over its free cells, which every search treats as walls. The man
// and the box start in the middle, the end point lies near a corner. Each search runs through
// RunTimed, as the window and kestrow-cli run it: the map with the boxes as walls is made before
// the timing starts, and its making is timed on its own (BM_LevelSearchMap).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

#include "LevelBoxes.h"
#include "RandomMaps.h"
#include "SearchCatalog.h"
#include "SearchRun.h"

namespace {

using namespace kestrow;

constexpr int32_t kSide = 1000;
constexpr int32_t kOtherBoxes = 1000;

// Free cells nearest to `want`, so that the points stand on free cells whatever the walls.
TPoint FreeNear(const TMapData& map, TPoint want) {
    for (int32_t d = 0; d < kSide; ++d)
        for (int32_t r = std::max(0, want.X - d); r <= std::min(kSide - 1, want.X + d); ++r)
            for (int32_t c = std::max(0, want.Y - d); c <= std::min(kSide - 1, want.Y + d); ++c)
                if (map.Map[size_t(r)][size_t(c)] == 1) return {r, c};
    return {-1, -1};
}

const TMapData& LevelMap() {
    static const TMapData map = [] {
        TMapData m = searchtest::RandomWalls(kSide, kSide, 10, 7);
        m.SokoPos = FreeNear(m, {kSide / 2, kSide / 2 - 1});
        m.BoxPos = FreeNear(m, {kSide / 2 + 2, kSide / 2 + 2});
        m.TargetPos = FreeNear(m, {kSide - 40, kSide - 40});
        std::vector<TPoint> free = searchtest::CellsHolding(m, 1);
        std::mt19937 rng(11);
        std::shuffle(free.begin(), free.end(), rng);
        for (const TPoint p : free) {
            if (int32_t(m.Level.OtherBoxes.size()) == kOtherBoxes) break;
            if (p == m.SokoPos || p == m.BoxPos || p == m.TargetPos) continue;
            m.Level.OtherBoxes.push_back(p);
        }
        std::sort(m.Level.OtherBoxes.begin(), m.Level.OtherBoxes.end(),
                  [](TPoint a, TPoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
        return m;
    }();
    return map;
}

void BM_LevelPush(benchmark::State& state, const char* search, bool movesFirst) {
    const TMapData& map = LevelMap();
    const TSearchEntry& entry = *FindSearch(search);
    TSearchReport report;
    for (auto _ : state) {
        TSearchedMap result = FreshResult(map);
        report = RunTimed(&entry, map, result, movesFirst);
        state.SetIterationTime(report.Ms / 1000.0);
    }
    state.counters["found"] = report.Found;
    state.counters["pushes"] = report.Figures.PushSteps.value_or(-1);
    state.counters["moves"] = report.Figures.MoveSteps;
    state.counters["nodes"] = report.Figures.SearchedNodes;
}

void BM_LevelSearchMap(benchmark::State& state) {
    const TMapData& map = LevelMap();
    for (auto _ : state) {
        TMapData copy;
        benchmark::DoNotOptimize(&LevelSearchMap(map, copy));
    }
}

BENCHMARK_CAPTURE(BM_LevelPush, push_bfs_BP, "push-bfs", false)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPush, push_astar_BP, "push-astar", false)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPush, push_astar_BM, "push-astar", true)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelSearchMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
