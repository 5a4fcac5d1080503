// The memory the prepared search takes while it prepares: for each map, a child process makes
// the map, reads its peak resident memory (VmHWM), prepares the map once and reads the peak
// again. The difference is the preparation's own peak, the map and the program left out; beside
// it, what the preparation holds when done (TPreparedGrid::MemoryBytes) and the time it took.
//
//   prepared_peak_memory            (maps of 512 and 1000 a side, four and eight directions)
//   prepared_peak_memory random20 1000 eight 5   (one map, five times)
//   prepared_peak_memory walls                   (1000 a side: random walls at 0 to 50 % and the lattice)

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "GraphSearch.h"
#include "BenchMeasures.h"
#include "ProcessMemory.h"
#include "RandomMaps.h"
#include "TestMaps.h"

namespace {

using benchmeasures::PeakKilobytes;

// "randomN": N % of the cells walls at random; "lattice": a single-cell wall every third cell of
// every third row, the most subgoals a map can have.
TMapData MakeMap(const char* kind, int32_t side) {
    if (std::strcmp(kind, "rooms") == 0) return searchtest::Rooms(side, 31, 1);
    if (std::strcmp(kind, "arena") == 0) return searchtest::Arena(side, 60 * side / 512 * side / 512, 2);
    if (std::strcmp(kind, "maze") == 0) return searchtest::Maze(side, 3);
    if (std::strcmp(kind, "lattice") == 0) return searchtest::Lattice(side, side);
    if (std::strncmp(kind, "random", 6) == 0) return searchtest::RandomWalls(side, side, uint32_t(std::atoi(kind + 6)), 4);
    return searchtest::RandomWalls(side, side, 20, 4);
}

void Measure(const char* kind, int32_t side, TNeighbourhood neighbourhood) {
    const TMapData map = MakeMap(kind, side);
    const long before = PeakKilobytes();
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    const std::optional<TPreparedGrid> grid = TPreparedGrid::Prepare(map, neighbourhood);
    const double cpu = double(std::clock() - c0) * 1000 / CLOCKS_PER_SEC;
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const long after = PeakKilobytes();
    const char* rule = neighbourhood == TNeighbourhood::Four ? "four" : "eight";
    if (!grid) {
        std::printf("%-9s %5d %-6s not prepared\n", kind, side, rule);
        return;
    }
    std::printf("%-9s %5d %-6s %9.1f %9.1f %9.0f %9.0f %9d %9d %10lld\n", kind, side, rule, double(after - before) / 1024,
                double(grid->MemoryBytes()) / (1024 * 1024), wall, cpu, grid->Subgoals(), grid->CoreSubgoals(),
                static_cast<long long>(grid->Edges()));
}

// Measure in a child process of its own, so that each map's peak is its own.
void MeasureInChild(const char* kind, int32_t side, TNeighbourhood neighbourhood) {
    const pid_t child = fork();
    if (child == 0) {
        Measure(kind, side, neighbourhood);
        std::fflush(stdout);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    kestrow::KeepFreedMemoryInProcess();  // as the program does
    std::printf("%-9s %5s %-6s %9s %9s %9s %9s %9s %9s %10s\n", "map", "side", "rule", "peak MB", "held MB", "wall ms", "cpu ms", "subgoals",
                "core", "edges");
    std::fflush(stdout);
    // One map alone, as often as asked: prepared_peak_memory random20 1000 eight 5
    if (argc >= 4) {
        const TNeighbourhood neighbourhood = std::strcmp(argv[3], "four") == 0 ? TNeighbourhood::Four : TNeighbourhood::Eight;
        for (int round = 0, rounds = argc >= 5 ? std::atoi(argv[4]) : 1; round < rounds; ++round)
            MeasureInChild(argv[1], std::atoi(argv[2]), neighbourhood);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "walls") == 0) {
        for (const char* kind : {"random0", "random5", "random10", "random20", "random35", "random50", "lattice"})
            MeasureInChild(kind, 1000, TNeighbourhood::Eight);
        return 0;
    }
    for (const int32_t side : {512, 1000})
        for (const char* kind : {"rooms", "arena", "maze", "random20"})
            for (const TNeighbourhood neighbourhood : {TNeighbourhood::Four, TNeighbourhood::Eight}) MeasureInChild(kind, side, neighbourhood);
    return 0;
}
