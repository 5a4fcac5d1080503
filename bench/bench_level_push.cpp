// A drag's push search on levels of several boxes, each run through RunTimed as the window and
// kestrow-cli run it:
// - a level of a common collection's kind and size: 50 x 50, sixteen rooms joined by short
//   corridors, eight boxes; the box pushed from the first room to a goal in the last;
// - a 1000 x 1000 map with 10 % random walls (seeded) and 1,000 other boxes scattered over its
//   free cells. The man and the box start in the middle, the end point lies near a corner.
// The other boxes are walls to every search: the map with them as walls is made before the
// timing starts, and its making is timed on its own (BM_LevelSearchMap); on the small level the
// whole drag is timed, its making included. Beside them, the check of a solution a file gives
// before it is offered (BM_SolutionCheck).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

#include "LevelBoxes.h"
#include "LevelPlay.h"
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

// Rooms of 10 x 10 cells behind walls two cells thick, four by four; each room opens to the one
// on its right and the one below through a corridor two cells long, except where a wall is left
// whole, so that the way round is longer. Pillars stand in the rooms.
const TMapData& RoomsLevel() {
    static const TMapData map = [] {
        constexpr int32_t kLevelSide = 50, kRooms = 4, kPitch = 12, kRoom = 10;
        TMapData m;
        m.Width = m.Height = kLevelSide;
        m.Map.assign(kLevelSide, std::vector<int32_t>(kLevelSide, 0));
        const auto open = [&](int32_t r, int32_t c) { m.Map[size_t(r)][size_t(c)] = 1; };
        for (int32_t ry = 0; ry < kRooms; ++ry)
            for (int32_t rx = 0; rx < kRooms; ++rx) {
                const int32_t top = 1 + kPitch * ry, left = 1 + kPitch * rx;
                for (int32_t r = top; r < top + kRoom; ++r)
                    for (int32_t c = left; c < left + kRoom; ++c) open(r, c);
                m.Map[size_t(top + 3)][size_t(left + 3)] = 0;
                m.Map[size_t(top + 6)][size_t(left + 6)] = 0;
                m.Map[size_t(top + 3)][size_t(left + 6)] = 0;
                if (rx + 1 < kRooms && (rx + ry) % 3 != 1)
                    for (int32_t c = left + kRoom; c < left + kPitch; ++c) open(top + 5, c);
                if (ry + 1 < kRooms && (rx * 2 + ry) % 5 != 2)
                    for (int32_t r = top + kRoom; r < top + kPitch; ++r) open(r, left + 4);
            }
        m.SokoPos = {2, 2};
        m.BoxPos = {5, 8};
        m.TargetPos = {45, 44};
        // The other boxes stand in the rooms, off the corridors' rows and columns.
        m.Level.OtherBoxes = {{8, 20}, {14, 8}, {20, 32}, {26, 20}, {32, 44}, {40, 8}, {44, 30}};
        m.Level.Goals = {{45, 44}, {45, 43}, {44, 44}, {44, 45}, {45, 45}, {46, 43}, {46, 44}, {46, 45}};
        return m;
    }();
    return map;
}

// One push search on a level, its time per run the search's own (the map walled outside it).
void PushOnLevel(benchmark::State& state, const TMapData& map, const char* search, bool movesFirst) {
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

void BM_RoomsDrag(benchmark::State& state, const char* search, bool movesFirst) {
    PushOnLevel(state, RoomsLevel(), search, movesFirst);
}

void BM_LevelPush(benchmark::State& state, const char* search, bool movesFirst) {
    PushOnLevel(state, LevelMap(), search, movesFirst);
}

void BM_LevelSearchMap(benchmark::State& state) {
    const TMapData& map = LevelMap();
    for (auto _ : state) {
        TMapData copy;
        benchmark::DoNotOptimize(&LevelSearchMap(map, copy));
    }
}

// A solution a file gives is played once on a copy before it is offered, on the window's thread:
// here a walk of 998,001 moves to and fro over the whole of an open 1000 x 1000 map.
void BM_SolutionCheck(benchmark::State& state) {
    TMapData map;
    map.Width = map.Height = kSide;
    map.Map.assign(size_t(kSide), std::vector<int32_t>(size_t(kSide), 1));
    map.SokoPos = {0, 0};
    std::string walk;
    for (int32_t row = 0; row < kSide - 1; ++row) {
        walk.append(size_t(kSide - 1), row % 2 == 0 ? 'r' : 'l');
        walk += 'd';
    }
    bool played = false;
    for (auto _ : state) played = PlayText(map, {}, walk).Made;
    state.counters["played"] = played;
    state.counters["moves"] = double(walk.size());
}

BENCHMARK_CAPTURE(BM_RoomsDrag, push_bfs_BP, "push-bfs", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoomsDrag, push_bfs_BM, "push-bfs", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoomsDrag, push_astar_BP, "push-astar", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoomsDrag, push_astar_BM, "push-astar", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPush, push_bfs_BP, "push-bfs", false)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPush, push_astar_BP, "push-astar", false)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPush, push_bfs_BM, "push-bfs", true)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPush, push_astar_BM, "push-astar", true)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelSearchMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolutionCheck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
