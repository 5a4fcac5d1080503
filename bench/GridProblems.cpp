/*
 * Builds the four seeded problem sets once and can write them out as grid benchmark files. MakeSet
 * moves a map into a set, and MakeProblems then draws start and goal pairs from its free cells,
 * keeps only the pairs Dijkstra joins, and records Dijkstra's cost as the optimum. ProblemSets
 * keeps the sets in a function-local static that is built on the first call, so every later
 * caller, WriteProblemSets included, sees the same maps and pairs. WriteProblemSets writes each
 * map as a grid of '.' and '@' and each problem as one tab-separated scenario line.
 */
#include "GridProblems.h"

#include <cstdio>
#include <fstream>
#include <random>

#include "GraphSearch.h"
#include "RandomMaps.h"
#include "TestMaps.h"

namespace gridbench {

namespace {

constexpr int32_t kSide = 512;
constexpr int kProblemsPerMap = 64;

// Pairs of free cells a path joins, the goal drawn from the cells Dijkstra reached from the
// start; the Dijkstra run also gives the optimum.
std::vector<TProblem> MakeProblems(const TMapData& map, uint32_t seed) {
    std::mt19937 rng(seed);
    const std::vector<TPoint> free = searchtest::CellsHolding(map, 1);
    std::vector<TProblem> problems;
    // The search reads its start and goal from the map, so they are set on this copy and the map
    // stored in the set stays without points.
    TMapData placed = map;
    TSearchedMap result = searchtest::ResultFor(map);
    while (int(problems.size()) < kProblemsPerMap) {
        placed.SokoPos = free[rng() % free.size()];
        placed.TargetPos = free[rng() % free.size()];
        // Pairs whose start and goal are the same cell, or that no path joins, are dropped and
        // drawn again; result.Cost is read only after a search that succeeded.
        if (placed.SokoPos == placed.TargetPos || !GridSearchDijkstra(placed, result, {})) continue;
        problems.push_back({placed.SokoPos, placed.TargetPos, result.Cost});
    }
    return problems;
}

TProblemSet MakeSet(const char* name, TMapData map, uint32_t seed) {
    // The map is moved into the set first, so the problems are drawn from set.map, because `map`
    // has been moved from.
    TProblemSet set{name, std::move(map), {}};
    set.problems = MakeProblems(set.map, seed);
    return set;
}

}  // namespace

const std::vector<TProblemSet>& ProblemSets() {
    // The lambda runs once and builds the static on the first call; the fixed seeds (11 to 14 for
    // the pairs) give the same sets on every run.
    static const std::vector<TProblemSet> sets = [] {
        std::vector<TProblemSet> s;
        s.push_back(MakeSet("rooms", searchtest::Rooms(kSide, 31, 1), 11));
        s.push_back(MakeSet("arena", searchtest::Arena(kSide, 60, 2), 12));
        s.push_back(MakeSet("maze", searchtest::Maze(kSide, 3), 13));
        s.push_back(MakeSet("random20", searchtest::RandomWalls(kSide, kSide, 20, 4), 14));
        return s;
    }();
    return sets;
}

bool WriteProblemSets(const std::string& folder) {
    for (const TProblemSet& set : ProblemSets()) {
        const std::string mapName = set.name + ".map";
        std::ofstream map(folder + "/" + mapName);
        map << "type octile\nheight " << set.map.Height << "\nwidth " << set.map.Width << "\nmap\n";
        for (const auto& row : set.map.Map) {
            // Nonzero cells are free and written as '.', zero cells are walls and written as '@';
            // a row {1, 0, 1} becomes ".@.".
            for (const int32_t v : row) map << (v != 0 ? '.' : '@');
            map << '\n';
        }
        std::ofstream scen(folder + "/" + mapName + ".scen");
        scen << "version 1\n";
        for (const TProblem& p : set.problems) {
            char optimum[32];
            // The optimum is printed with eight decimals, so a cost of 1 + √2 is written as
            // 2.41421356.
            std::snprintf(optimum, sizeof optimum, "%.8f", p.optimum);
            // x is the column, y the row.
            scen << "0\t" << mapName << '\t' << set.map.Width << '\t' << set.map.Height << '\t' << p.start.Y << '\t'
                 << p.start.X << '\t' << p.goal.Y << '\t' << p.goal.X << '\t' << optimum << '\n';
        }
        // A stream that failed to open or to write is still failed when it is flushed, so false is
        // returned; the files of earlier sets stay on disk.
        if (!map.flush() || !scen.flush()) return false;
    }
    return true;
}

}  // namespace gridbench
