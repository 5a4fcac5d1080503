// The two push searches in both modes on square maps of 500 and 1000 cells a side, open and
// with 10 % random walls (seeded), in four placements: the box in the middle; the man and the
// box in one corner with the end point in the opposite one; that corner case with the end
// point walled in (no path, seen before the search by where the box could go at all); and the
// corner case with the end point in a trap (no path, but only a search of every state shows it:
// the last push must come from an alcove that the man cannot enter while the box is in front
// of it). Then the heaviest maps a user draws with Random Wall: 1000 a side with 15 % and 20 %
// walls, box in the middle and in the corner, where the breadth-first search in BM takes up
// the most states of all (over ten million).
//
// Each iteration runs the breadth-first search and then the A* on the same map, so both see the
// same load on a shared machine; the figures are medians over the iterations. Counters: the
// time of each (ms) and their ratio, the states admitted, the pair found, the peak of heap
// memory during one search, and the resident size of the process after it returns. The
// process keeps freed memory as the program does.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GraphSearch.h"
#include "ProcessMemory.h"
#include "RandomMaps.h"
#include "TestMaps.h"

// Heap accounting for the peak-memory counter: every allocation of the program passes through
// the C allocation functions (operator new among them), here counted on their way to glibc's own.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<size_t> heapInUse{0};
std::atomic<size_t> heapPeak{0};

void* Counted(void* p) {
    if (!p) return p;
    const size_t now = heapInUse += malloc_usable_size(p);
    size_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}
void Uncount(void* p) {
    if (p) heapInUse -= malloc_usable_size(p);
}
}  // namespace

extern "C" {
void* malloc(size_t n) { return Counted(__libc_malloc(n)); }
void* calloc(size_t n, size_t size) { return Counted(__libc_calloc(n, size)); }
void* realloc(void* p, size_t n) {
    const size_t before = p ? malloc_usable_size(p) : 0;
    void* q = __libc_realloc(p, n);
    if (q || n == 0) {
        heapInUse -= before;
        Counted(q);
    }
    return q;
}
void free(void* p) {
    Uncount(p);
    __libc_free(p);
}
void* memalign(size_t align, size_t n) { return Counted(__libc_memalign(align, n)); }
void* aligned_alloc(size_t align, size_t n) { return Counted(__libc_memalign(align, n)); }
int posix_memalign(void** out, size_t align, size_t n) {
    void* p = Counted(__libc_memalign(align, n));
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

namespace {

enum MapKind { kOpen, kWalls10, kWalls15, kWalls20 };
enum Placement { kMiddle, kCorner, kCornerWalledIn, kCornerTrap };
const char* const kKindNames[] = {"open", "walls10", "walls15", "walls20"};
constexpr uint32_t kWallPercent[] = {0, 10, 15, 20};
const char* const kPlacementNames[] = {"middle", "corner", "corner-walled-in", "corner-trap"};

TMapData MakeMap(int32_t side, MapKind kind, Placement placement) {
    TMapData map = kind == kOpen ? searchtest::OpenMap(side, side)
                                 : searchtest::RandomWalls(side, side, kWallPercent[kind], uint32_t(side) * 7 + 1);
    const int32_t mid = side / 2;
    if (placement == kMiddle) {
        searchtest::Clear(map, mid - 1, mid - 1, mid + 1, mid + 1);  // every push out of the start possible
        searchtest::Place(map, {mid, mid - 1}, {2, 2}, {mid, mid});
        return map;
    }
    searchtest::Clear(map, 0, 0, 3, 3);
    searchtest::Place(map, {1, 1}, {side - 3, side - 3}, {2, 2});
    if (placement == kCornerWalledIn) searchtest::WallIn(map, map.TargetPos);
    if (placement == kCornerTrap) searchtest::Trap(map, map.TargetPos);
    return map;
}

size_t ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

constexpr double kMB = 1024.0 * 1024.0;

// One search: its time in ms, its heap peak and the resident size after it, in MB.
struct Run {
    double ms = 0, peakMB = 0, residentMB = 0;
    bool found = false;
};

template <bool (*Search)(const TMapData&, TSearchedMap&, bool)>
Run Timed(const TMapData& map, TSearchedMap& result, bool movesFirst) {
    using Clock = std::chrono::steady_clock;
    Run run;
    const size_t base = heapInUse.load();
    heapPeak = base;
    const auto t0 = Clock::now();
    run.found = Search(map, result, movesFirst);
    const auto t1 = Clock::now();
    run.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    run.peakMB = double(heapPeak.load() - base) / kMB;
    run.residentMB = double(ResidentBytes()) / kMB;
    return run;
}

void BM_PushSearches(benchmark::State& state) {
    const int32_t side = int32_t(state.range(0));
    const auto kind = MapKind(state.range(1));
    const auto placement = Placement(state.range(2));
    const bool movesFirst = state.range(3) != 0;
    const TMapData map = MakeMap(side, kind, placement);
    TSearchedMap bfsResult = searchtest::ResultFor(map), astarResult = searchtest::ResultFor(map);
    std::vector<double> bfsMs, astarMs, ratios;
    double bfsPeak = 0, astarPeak = 0, resident = 0;
    bool bfsFound = false, astarFound = false;
    bool astarFirst = false;
    for (auto _ : state) {
        // Each search goes first in every other iteration, so neither gains from the order.
        Run bfs, astar;
        if (astarFirst) astar = Timed<PushSearchAStar>(map, astarResult, movesFirst);
        bfs = Timed<PushSearchBFS>(map, bfsResult, movesFirst);
        if (!astarFirst) astar = Timed<PushSearchAStar>(map, astarResult, movesFirst);
        astarFirst = !astarFirst;
        bfsMs.push_back(bfs.ms);
        astarMs.push_back(astar.ms);
        ratios.push_back(astar.ms / bfs.ms);
        bfsPeak = std::max(bfsPeak, bfs.peakMB);
        astarPeak = std::max(astarPeak, astar.peakMB);
        resident = std::max({resident, bfs.residentMB, astar.residentMB});
        bfsFound = bfs.found;
        astarFound = astar.found;
        state.SetIterationTime((bfs.ms + astar.ms) / 1000);
    }
    if (bfsFound != astarFound ||
        (bfsFound && (bfsResult.Steps != astarResult.Steps || bfsResult.PathText.size() != astarResult.PathText.size())))
        state.SkipWithError("the two searches disagree");
    state.counters["bfs_ms"] = Median(bfsMs);
    state.counters["astar_ms"] = Median(astarMs);
    state.counters["ratio"] = Median(ratios);
    state.counters["bfs_states"] = bfsFound ? bfsResult.SearchedNodes : 0;
    state.counters["astar_states"] = astarFound ? astarResult.SearchedNodes : 0;
    state.counters["pushes"] = bfsFound ? bfsResult.Steps : -1;
    state.counters["moves"] = bfsFound ? double(bfsResult.PathText.size()) : -1;
    state.counters["bfs_peakMB"] = bfsPeak;
    state.counters["astar_peakMB"] = astarPeak;
    state.counters["rssMB"] = resident;
    state.SetLabel(std::string(kKindNames[kind]) + " " + kPlacementNames[placement] + (movesFirst ? " BM" : " BP"));
}

void Args(benchmark::internal::Benchmark* b) {
    for (const int side : {500, 1000})
        for (const int kind : {kOpen, kWalls10})
            for (const int placement : {kMiddle, kCorner, kCornerWalledIn, kCornerTrap})
                for (const int movesFirst : {0, 1}) b->Args({side, kind, placement, movesFirst});
    for (const int kind : {kWalls15, kWalls20})
        for (const int placement : {kMiddle, kCorner})
            for (const int movesFirst : {0, 1}) b->Args({1000, kind, placement, movesFirst});
    b->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_PushSearches)->Apply(Args);

int main(int argc, char** argv) {
    kestrow::KeepFreedMemoryInProcess();  // as the program does
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
