// A 1000 x 1000 level with a box on every goal: every inner cell is '*' but the man's corner, so
// that it holds 996,003 boxes and as many goals. What the window and kestrow-cli do with it must
// cost a pass over its cells, never a pass over its boxes for each box:
// - opening: the text parsed, the level drawn as a map, the workspace loaded and the note made;
// - one play step: the man's push worked out, the edit applied (its cells told to a listener, as
//   the window is told), with the solved check before and after as the window makes it; once a
//   push of one of the level's other boxes that solves the level, once a push refused (a box
//   behind the box);
// - the solved check of a level played (LevelSolved) and of a replay (ReplayLurd).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "AnyMapFile.h"
#include "LevelBoxes.h"
#include "LevelPlay.h"
#include "LurdReplay.h"
#include "MapWorkspace.h"
#include "XsbLevels.h"

namespace {

using namespace kestrow;

constexpr int32_t kSide = 1000;

// Walls round the edge, '*' on every inner cell, the man in the top left corner. With
// `pushToSolve` the box right of the man stands off its goal, on the goal beyond it: one push
// right solves the level.
std::string FullLevelText(bool pushToSolve) {
    std::string wall(size_t(kSide), '#');
    std::string text = wall + "\n";
    text.reserve(size_t(kSide) * size_t(kSide + 1));
    for (int32_t r = 1; r < kSide - 1; ++r) {
        std::string row = "#" + std::string(size_t(kSide - 2), '*') + "#";
        if (r == 1) {
            row[1] = '@';
            if (pushToSolve) row.replace(2, 2, "$.");
        }
        text += row + "\n";
    }
    return text + wall + "\n";
}

const std::string& LevelText(bool pushToSolve) {
    static const std::string full = FullLevelText(false), oneToPush = FullLevelText(true);
    return pushToSolve ? oneToPush : full;
}

TOpenedMap OpenedLevel(bool pushToSolve, const TXsbChoice& choice = {}) {
    return OpenXsbLevel(ParseXsb(LevelText(pushToSolve), "full.xsb"), 1, choice);
}

// A workspace with an empty map of the level's size, as the window has before a file opens.
void BuildWorkspace(MapWorkspace& workspace, size_t& told) {
    workspace.BuildEmptyMap(kSide, kSide);
    workspace.SetListener([&told](const TWorkspaceChange&) { ++told; });
}

void BM_OpenFullLevel(benchmark::State& state) {
    size_t told = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MapWorkspace workspace;
        BuildWorkspace(workspace, told);
        told = 0;
        state.ResumeTiming();
        const TOpenedMap opened = OpenedLevel(false);
        workspace.ApplyLoadedMap(opened.Map);
        benchmark::DoNotOptimize(LevelItemsNote(workspace.MapInfo()));
    }
    state.counters["cells_told"] = double(told);
}

void StepOnFullLevel(benchmark::State& state, bool pushToSolve) {
    MapWorkspace workspace;
    size_t told = 0;
    BuildWorkspace(workspace, told);
    // The box chosen is the one in the far corner: the man pushes one of the level's other boxes,
    // whose move changes the level's list of them.
    workspace.ApplyLoadedMap(OpenedLevel(pushToSolve, {TPoint{kSide - 2, kSide - 2}, std::nullopt}).Map);
    bool solved = false;
    for (auto _ : state) {
        told = 0;
        const bool solvedBefore = LevelSolved(workspace.MapInfo());
        const TPlayMove move = StepMan(workspace.MapInfo(), workspace.Lurd(), 'r');
        if (move.Made) workspace.Apply(move.Edit);
        solved = !solvedBefore && LevelSolved(workspace.MapInfo());
        state.PauseTiming();
        if (move.Made) workspace.Revert(move.Edit);
        state.ResumeTiming();
    }
    state.counters["solved"] = solved;
    state.counters["cells_told"] = double(told);
}

void BM_PushSolvingFullLevel(benchmark::State& state) { StepOnFullLevel(state, true); }

void BM_PushRefusedOnFullLevel(benchmark::State& state) { StepOnFullLevel(state, false); }

void BM_LevelSolvedFullLevel(benchmark::State& state) {
    const TMapData map = OpenedLevel(false).Map;
    bool solved = false;
    for (auto _ : state) solved = LevelSolved(map);
    state.counters["solved"] = solved;
}

void BM_ReplaySolvedFullLevel(benchmark::State& state) {
    const TMapData map = OpenedLevel(false).Map;
    bool solved = false;
    for (auto _ : state) solved = ReplayLurd(map, "").Solved;
    state.counters["solved"] = solved;
}

BENCHMARK(BM_OpenFullLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PushSolvingFullLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PushRefusedOnFullLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelSolvedFullLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaySolvedFullLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
