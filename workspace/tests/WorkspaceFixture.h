#pragma once
// Workspaces for the tests: maps drawn as text pictures, scripted random sources, and a way
// into the workspace for the few states no command makes.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "MapWorkspace.h"
#include "SearchCatalog.h"
#include "SearchRun.h"
#include "TestMaps.h"

namespace kestrow {

/// Reaches the workspace's records, for a test that needs a state only a search or a
/// stranger command could leave (a mark, a result's extent).
struct MapWorkspaceTestAccess {
    static TMapData& Map(MapWorkspace& w) { return w.map_; }
    static TSearchedMap& Searched(MapWorkspace& w) { return w.searched_; }
    static void MarkPoints(MapWorkspace& w) { w.MarkPoints(); }
    /// Shows the result record as a search that found its path would.
    static void ShowFound(MapWorkspace& w) { w.ShowFoundStates(); }
};

}  // namespace kestrow

namespace workspacetest {

using kestrow::MapWorkspace;
using kestrow::MapWorkspaceTestAccess;
using kestrow::TPaintTool;
using kestrow::TCellStates;
using kestrow::csRoad;
using kestrow::csWall;
using kestrow::csEnd;
using kestrow::csStart;
using kestrow::csBox;
using kestrow::csPath;
using kestrow::csSearched;
using kestrow::csPathAgain;
using kestrow::csOtherBox;

inline constexpr TPoint kUnset{-1, -1};

/// A width x height map with the picture in its top-left corner ('#' wall, '.' free, '@' start,
/// '$' box, '+' end, '2'..'9' map values) and `fill` in the rest.
inline TMapData PictureMap(int32_t width, int32_t height, const std::vector<std::string>& rows, char fill = '.') {
    std::vector<std::string> full(size_t(height), std::string(size_t(width), fill));
    for (size_t r = 0; r < rows.size(); ++r) full[r].replace(0, rows[r].size(), rows[r]);
    return searchtest::MapFromPicture(full);
}

/// A workspace that has opened that map.
inline MapWorkspace OpenedWorkspace(const TMapData& map) {
    MapWorkspace workspace;
    workspace.ApplyLoadedMap(map);
    return workspace;
}

/// A search run on a fresh record of the workspace's map, changing nothing there: an outcome to
/// show later, as Compare All's rows are.
inline kestrow::TSearchOutcome RunOutcome(const MapWorkspace& w, const kestrow::TSearchEntry& search, bool movesFirst) {
    kestrow::TSearchOutcome outcome;
    outcome.Revision = w.Revision();
    outcome.Result = kestrow::FreshResult(w.MapInfo());
    outcome.Report = kestrow::RunTimed(&search, w.MapInfo(), outcome.Result, movesFirst);
    return outcome;
}

/// What every cell of the workspace shows.
inline TCellStates ShownStates(const MapWorkspace& w) {
    const TMapData& map = w.MapInfo();
    TCellStates states(size_t(map.Height), std::vector<int32_t>(size_t(map.Width)));
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c) states[size_t(r)][size_t(c)] = w.CellState(r, c);
    return states;
}

/// What the cells show when nothing but the map and its points decide it.
inline TCellStates PlainDisplay(const TMapData& map) {
    TCellStates states(size_t(map.Height), std::vector<int32_t>(size_t(map.Width)));
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c) states[r][c] = map.Map[r][c] == 0 ? csWall : csRoad;
    if (map.TargetPos.X >= 0) states[map.TargetPos.X][map.TargetPos.Y] = csEnd;
    if (map.SokoPos.X >= 0) states[map.SokoPos.X][map.SokoPos.Y] = csStart;
    if (map.BoxPos.X >= 0) states[map.BoxPos.X][map.BoxPos.Y] = csBox;
    return states;
}

/// The move and push searches by their place in the lists.
inline const kestrow::TSearchEntry* Move(int index) { return kestrow::SearchAt(kestrow::TSearchKind::Move, index); }
inline const kestrow::TSearchEntry* Push(int index) { return kestrow::SearchAt(kestrow::TSearchKind::Push, index); }

/// A random source that answers from a list and records what it was asked.
struct ScriptedRandom {
    ScriptedRandom(std::deque<int32_t> list = {}) : answers(std::move(list)) {}

    std::deque<int32_t> answers;
    int32_t otherwise = 99;  // when the list is used up
    std::vector<int32_t> asked;

    kestrow::TRandomBelow Source() {
        return [this](int32_t n) {
            asked.push_back(n);
            if (answers.empty()) return otherwise;
            const int32_t answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
};

}  // namespace workspacetest
