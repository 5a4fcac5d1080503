// The prepared search over a grid benchmark set as the 2014 Grid-Based Path Planning Competition
// ran its entries: each map prepared once, then each problem of its scenario answered once, cold,
// in the file's order, the path's cost checked against the file's optimum. Beside it, in the same
// run and on the same problems, octile A* and Jump Point Search (each over the whole scenario in
// turn, so that neither leaves the other's caches behind).
//
//   gppc_scenarios [--prepared-only] FOLDER [MAP_NAME...]    (default folder: $KESTROW_GPPC_DIR)
//
// --prepared-only leaves A* and Jump Point Search out (their columns then read 0), for runs
// that compare two builds of the prepared search, interleaved map by map.
//
// Every map runs in a child process of its own: its preparation's peak memory is the rise of the
// process's peak resident memory (VmHWM) over the preparation, the map and the program left out.
// Per map: the problems, the preparation's wall and processor time, its peak and what it holds afterwards, the
// prepared search's mean and 95th-percentile time per problem, A*'s and Jump Point Search's mean
// and their ratio to the prepared search's, and how many costs differ from the optimum. Not run
// by CI: it needs the competition's files.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchMeasures.h"
#include "GraphSearch.h"
#include "GridBenchmarkMap.h"
#include "ProcessMemory.h"
#include "ScenarioFile.h"
#include "ImportText.h"
#include "ScenarioVerdict.h"

namespace {

// The searches are timed on the thread's processor time (the machine is shared); the
// preparation, on two threads, on the wall clock.
using Clock = benchmeasures::ThreadClock;
using WallClock = std::chrono::steady_clock;
using benchmeasures::PeakKilobytes;

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (const double x : v) sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

double Percentile95(std::vector<double> v) {
    if (v.empty()) return 0;
    const size_t at = std::min(v.size() - 1, size_t(double(v.size()) * 0.95));
    std::nth_element(v.begin(), v.begin() + ptrdiff_t(at), v.end());
    return v[at];
}

// One search over every problem once, in order: the time of each in microseconds, and how many
// costs differ from the optimum (or found no path).
struct Pass {
    std::vector<double> us;
    int differing = 0;
};

template <class Search>
Pass RunPass(TMapData& map, const std::vector<kestrow::TScenarioProblem>& problems, TSearchedMap& result, Search&& search) {
    Pass pass;
    pass.us.reserve(problems.size());
    for (const kestrow::TScenarioProblem& problem : problems) {
        map.SokoPos = problem.Start;
        map.TargetPos = problem.Goal;
        const Clock::time_point t0 = Clock::now();
        const bool found = search(map, result);
        pass.us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        if (!found || !kestrow::MatchesOptimum(result.Cost, problem.OptimalLength)) ++pass.differing;
    }
    return pass;
}

bool preparedOnly = false;

void MeasureMap(const std::string& scenFile) {
    const kestrow::TScenario scenario = kestrow::LoadScenarioFile(scenFile);
    if (scenario.Problems.empty()) return;
    const std::string mapFile = kestrow::FindScenarioMap(scenFile, scenario.Problems.front().MapPath);
    TMapData map = kestrow::ParseGridBenchmarkMap(kestrow::ReadImportFile(mapFile, kestrow::kGridMapFileRead), mapFile);
    std::vector<kestrow::TScenarioProblem> problems;
    for (const kestrow::TScenarioProblem& p : scenario.Problems)
        if (p.MapPath == scenario.Problems.front().MapPath) problems.push_back(p);
    TSearchedMap result;
    result.Width = map.Width;
    result.Height = map.Height;
    result.Cells.assign(size_t(map.Height), std::vector<TPoint>(size_t(map.Width)));

    const long before = PeakKilobytes();
    const WallClock::time_point t0 = WallClock::now();
    const std::clock_t c0 = std::clock();
    const std::optional<TPreparedGrid> grid = TPreparedGrid::Prepare(map, TNeighbourhood::Eight);
    const double prepareMs = std::chrono::duration<double, std::milli>(WallClock::now() - t0).count();
    const double prepareCpuMs = double(std::clock() - c0) * 1000 / CLOCKS_PER_SEC;
    const double peakMb = double(PeakKilobytes() - before) / 1024;
    const std::string name = std::filesystem::path(mapFile).filename().string();
    if (!grid) {
        std::printf("%-22s not prepared\n", name.c_str());
        return;
    }
    const Pass prepared = RunPass(map, problems, result, [&](const TMapData& m, TSearchedMap& r) {
        return PreparedGridSearch(*grid, m.SokoPos, m.TargetPos, r);
    });
    const TGridSearchOptions octile{TNeighbourhood::Eight, TStepCost::Octile, TEstimate::Octile, 1};
    Pass astar, jps;
    if (!preparedOnly) {
        astar = RunPass(map, problems, result, [&](const TMapData& m, TSearchedMap& r) { return GridSearchAStar(m, r, octile); });
        jps = RunPass(map, problems, result, [&](const TMapData& m, TSearchedMap& r) { return GridSearchJumpPoint(m, r); });
    }
    const double mean = Mean(prepared.us);
    std::printf("%-22s %5dx%-5d %7zu %9.0f %9.0f %8.1f %8.1f %9.1f %9.1f %10.1f %10.1f %7.1f %7.1f %5d %5d %5d\n", name.c_str(),
                map.Width, map.Height, problems.size(), prepareMs, prepareCpuMs, peakMb, double(grid->MemoryBytes()) / (1024 * 1024), mean,
                Percentile95(prepared.us), Mean(astar.us), Mean(jps.us), Mean(astar.us) / mean, Mean(jps.us) / mean,
                prepared.differing, astar.differing, jps.differing);
}

// In a child process of its own, so that each map's peak is its own.
void MeasureInChild(const std::string& scenFile) {
    const pid_t child = fork();
    if (child == 0) {
        try {
            MeasureMap(scenFile);
        } catch (const std::exception& e) {
            std::printf("%s: %s\n", scenFile.c_str(), e.what());
        }
        std::fflush(stdout);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--prepared-only") == 0) {
        preparedOnly = true;
        --argc;
        ++argv;
    }
    const char* folder = argc >= 2 ? argv[1] : std::getenv("KESTROW_GPPC_DIR");
    if (folder == nullptr) {
        std::fprintf(stderr, "usage: gppc_scenarios [--prepared-only] FOLDER [MAP_NAME...]  (or set KESTROW_GPPC_DIR)\n");
        return 2;
    }
    kestrow::KeepFreedMemoryInProcess();  // as the programs do
    std::vector<std::string> scens;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().string();
        if (!file.ends_with(".scen")) continue;
        const std::string name = entry.path().filename().string();
        bool chosen = argc <= 2;
        for (int i = 2; i < argc; ++i) chosen = chosen || name.starts_with(argv[i]);
        if (chosen) scens.push_back(file);
    }
    std::sort(scens.begin(), scens.end());
    std::printf("%-22s %11s %7s %9s %9s %8s %8s %9s %9s %10s %10s %7s %7s %5s %5s %5s\n", "map", "size", "probs", "prep ms", "prep cpu", "peak MB",
                "held MB", "mean us", "p95 us", "A* us", "JPS us", "A*/pr", "JPS/pr", "diff", "dA*", "dJPS");
    std::fflush(stdout);
    for (const std::string& scen : scens) MeasureInChild(scen);
    return 0;
}
