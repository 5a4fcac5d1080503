// The three move searches on 1000 x 1000 maps, beside two plain breadth-first searches: a
// table-driven one (a division per cell, as a first version would write it) and a tight one
// (a framed flat array, explicit neighbour tests, nothing else), the floor the searches are held
// to. Everything a search does for its record counts (marks from the rows, the copy into Cells,
// the path text). "Repeated" runs reuse memory kept in the process; "First" runs hand the free
// memory back to the system before every search, as the first search of a run sees it.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "GraphSearch.h"
#include "ProcessMemory.h"
#include "RandomMaps.h"
#include "TestMaps.h"

namespace {

enum MapKind { kOpen, kWalls10, kWalls30, kMaze };
const char* const kMapNames[] = {"open", "walls10", "walls30", "maze"};

const TMapData& BenchMap(MapKind kind) {
    static const std::vector<TMapData> maps = [] {
        std::vector<TMapData> m = {searchtest::OpenMap(1000, 1000), searchtest::RandomWalls(1000, 1000, 10, 1),
                                   searchtest::RandomWalls(1000, 1000, 30, 2), searchtest::Maze(1000, 3)};
        for (TMapData& map : m) searchtest::Place(map, {1, 1}, {997, 997});
        return m;
    }();
    return maps[kind];
}

// The table-driven floor: int32 distances built from the rows, a vector as the queue, a table
// of moves with a bound test each and a division per cell, stop at the end.
template <bool Diagonal>
int32_t FlatBFS(const TMapData& map) {
    const int32_t W = map.Width, H = map.Height;
    std::vector<int32_t> dist(size_t(W) * H);
    for (int32_t r = 0; r < H; ++r)
        for (int32_t c = 0; c < W; ++c) dist[r * W + c] = map.Map[r][c] - 1;
    const int32_t s = map.SokoPos.X * W + map.SokoPos.Y, e = map.TargetPos.X * W + map.TargetPos.Y;
    std::vector<int32_t> queue;
    queue.reserve(size_t(W) * H);
    queue.push_back(s);
    dist[s] = 1;
    constexpr int kMoves = Diagonal ? 8 : 4;
    const int32_t dr[8] = {0, -1, 0, 1, -1, -1, 1, 1}, dc[8] = {-1, 0, 1, 0, -1, 1, -1, 1};
    for (size_t head = 0; head < queue.size(); ++head) {
        const int32_t h = queue[head], row = h / W, col = h % W;
        for (int k = 0; k < kMoves; ++k) {
            const int32_t r = row + dr[k], c = col + dc[k];
            if (r < 0 || c < 0 || r >= H || c >= W) continue;
            const int32_t n = r * W + c;
            if (dist[n] != 0) continue;
            dist[n] = dist[h] + 1;
            if (n == e) return dist[n] - 1;
            queue.push_back(n);
        }
    }
    return -1;
}

// The tight floor: one int32 array of distances built from the rows, each queued cell carrying
// its column (so no division: the row bounds need only the index), explicit neighbour tests,
// stop as soon as the end is entered. Its two arrays live on from call to call, so it pays
// for no allocation and no fresh page at all.
template <bool Diagonal>
int32_t TightBFS(const TMapData& map) {
    struct Entry {
        int32_t cell, col;
    };
    static std::vector<int32_t> distances;
    static std::vector<Entry> entries;
    const int32_t W = map.Width, H = map.Height;
    const size_t cells = size_t(W) * H;
    distances.resize(cells);
    entries.resize(cells);
    int32_t* const dist = distances.data();
    for (int32_t r = 0; r < H; ++r) {
        const int32_t* row = map.Map[r].data();
        int32_t* out = dist + size_t(r) * W;
        for (int32_t c = 0; c < W; ++c) out[c] = row[c] - 1;
    }
    const int32_t s = map.SokoPos.X * W + map.SokoPos.Y, e = map.TargetPos.X * W + map.TargetPos.Y;
    const int32_t last = int32_t(cells) - W;  // first cell of the last row
    Entry* const queue = entries.data();
    size_t head = 0, tail = 0;
    queue[tail++] = {s, map.SokoPos.Y};
    dist[s] = 1;
    while (head < tail) {
        const auto [h, c] = queue[head++];
        const int32_t next = dist[h] + 1;
        const auto visit = [&](int32_t n, int32_t col) {
            if (dist[n] != 0) return false;
            dist[n] = next;
            queue[tail++] = {n, col};
            return n == e;
        };
        if (c > 0 && visit(h - 1, c - 1)) return next - 1;
        if (h >= W && visit(h - W, c)) return next - 1;
        if (c < W - 1 && visit(h + 1, c + 1)) return next - 1;
        if (h < last && visit(h + W, c)) return next - 1;
        if constexpr (Diagonal) {
            if (h >= W && c > 0 && visit(h - W - 1, c - 1)) return next - 1;
            if (h >= W && c < W - 1 && visit(h - W + 1, c + 1)) return next - 1;
            if (h < last && c > 0 && visit(h + W - 1, c - 1)) return next - 1;
            if (h < last && c < W - 1 && visit(h + W + 1, c + 1)) return next - 1;
        }
    }
    return -1;
}

void ReleaseFreeMemory(benchmark::State& state, bool first) {
    if (!first) return;
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

void BM_Floor4(benchmark::State& state) {
    const TMapData& map = BenchMap(MapKind(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(FlatBFS<false>(map));
    state.SetLabel(kMapNames[state.range(0)]);
}

void BM_Floor8(benchmark::State& state) {
    const TMapData& map = BenchMap(MapKind(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(FlatBFS<true>(map));
    state.SetLabel(kMapNames[state.range(0)]);
}

void BM_TightFloor4(benchmark::State& state) {
    const TMapData& map = BenchMap(MapKind(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(TightBFS<false>(map));
    state.SetLabel(kMapNames[state.range(0)]);
}

void BM_TightFloor8(benchmark::State& state) {
    const TMapData& map = BenchMap(MapKind(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(TightBFS<true>(map));
    state.SetLabel(kMapNames[state.range(0)]);
}

template <bool (*Search)(const TMapData&, TSearchedMap&)>
void BM_Search(benchmark::State& state) {
    const TMapData& map = BenchMap(MapKind(state.range(0)));
    const bool first = state.range(1) != 0;
    TSearchedMap result = searchtest::ResultFor(map);
    for (auto _ : state) {
        ReleaseFreeMemory(state, first);
        if (!Search(map, result)) state.SkipWithError("no path");
    }
    state.counters["steps"] = result.Steps;
    state.counters["nodes"] = result.SearchedNodes;
    state.SetLabel(std::string(kMapNames[state.range(0)]) + (first ? " first" : " repeated"));
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The tight floor and the search timed in turn within each iteration, so that both see the same
// load on a shared machine; the ratio is the median of the per-iteration ratios.
template <bool (*Search)(const TMapData&, TSearchedMap&), bool Diagonal>
void BM_Ratio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const TMapData& map = BenchMap(MapKind(state.range(0)));
    TSearchedMap result = searchtest::ResultFor(map);
    std::vector<double> floorMs, searchMs, ratios;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(TightBFS<Diagonal>(map));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(Search(map, result));
        const auto t2 = Clock::now();
        const double f = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double s = std::chrono::duration<double, std::milli>(t2 - t1).count();
        floorMs.push_back(f);
        searchMs.push_back(s);
        ratios.push_back(s / f);
        state.SetIterationTime((s + f) / 1000);
    }
    state.counters["floor_ms"] = Median(floorMs);
    state.counters["search_ms"] = Median(searchMs);
    state.counters["ratio"] = Median(ratios);
    state.SetLabel(kMapNames[state.range(0)]);
}

// The four-direction search over the whole of an open square map, at widths a map may have: the
// time per cell, odd widths (whose rows end in half a 16-byte pair of the record) beside even
// ones, short rows beside long ones.
void BM_Width(benchmark::State& state) {
    const int32_t side = int32_t(state.range(0));
    TMapData map = searchtest::OpenMap(side, side);
    searchtest::Place(map, {0, 0}, {side - 1, side - 1});
    TSearchedMap result = searchtest::ResultFor(map);
    for (auto _ : state)
        if (!MoveSearchBFS4(map, result)) state.SkipWithError("no path");
    state.counters["cell"] =
        benchmark::Counter(double(side) * side, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void MapArgs(benchmark::internal::Benchmark* b) {
    for (int kind = kOpen; kind <= kMaze; ++kind) b->Args({kind, 0});
}
void MapArgsWithFirst(benchmark::internal::Benchmark* b) {
    for (int kind = kOpen; kind <= kMaze; ++kind) b->Args({kind, 0});
    for (int kind = kOpen; kind <= kMaze; ++kind) b->Args({kind, 1});
}

BENCHMARK(BM_Floor4)->Apply(MapArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor8)->Apply(MapArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TightFloor4)->Apply(MapArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TightFloor8)->Apply(MapArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search<MoveSearchBFS4>)->Name("BM_BFS4")->Apply(MapArgsWithFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search<MoveSearchAStar4>)->Name("BM_AStar4")->Apply(MapArgsWithFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search<MoveSearchBFS8>)->Name("BM_BFS8")->Apply(MapArgsWithFirst)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Width)->ArgNames({"width"})->Arg(32)->Arg(33)->Arg(48)->Arg(49)->Arg(63)->Arg(64)->Arg(65)->Arg(192)->Arg(193)
    ->Arg(510)->Arg(511)->Arg(512)->Arg(513)->Arg(999)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_Ratio<MoveSearchBFS4, false>)->Name("BM_Ratio_BFS4")->Apply(MapArgs)->Iterations(40)->UseManualTime();
BENCHMARK(BM_Ratio<MoveSearchAStar4, false>)->Name("BM_Ratio_AStar4")->Apply(MapArgs)->Iterations(40)->UseManualTime();
BENCHMARK(BM_Ratio<MoveSearchBFS8, true>)->Name("BM_Ratio_BFS8")->Apply(MapArgs)->Iterations(40)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    kestrow::KeepFreedMemoryInProcess();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
