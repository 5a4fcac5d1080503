// The solver's deadlock checks asked about one level as it stands, for a person who plays it.

#include <algorithm>
#include "CorralDeadlock.h"
#include "FreezeDeadlock.h"
#include "FrozenGoals.h"
#include "GraphSearch.h"
#include "LowerBound.h"
#include "SolverLevel.h"

using namespace kestrow::solver;

namespace kestrow {

// Builds a Height by Width grid, indexed [row][column], that is true on each cell of the built
// level marked dead; the map's cells with no inner cell stay false, and a map that does not build
// gives an empty grid.
std::vector<std::vector<bool>> DeadSquares(const TMapData& map) {
    const LevelBuild build = BuildLevel(map);
    if (build.verdict == TSolveVerdict::Invalid) return {};
    std::vector<std::vector<bool>> dead(map.Height, std::vector<bool>(map.Width, false));
    const Level& level = build.level;
    for (int32_t c = 0; c < level.Cells(); ++c)
        if (level.isDead[c]) dead[level.rowOf[c]][level.colOf[c]] = true;
    return dead;
}

// `box.X` is the row and `box.Y` the column, `code` a direction from dirLeft to dirDown. An empty
// string means the push cannot be made or no check finds a deadlock; otherwise the reason of the
// first check that fires is given.
std::string PushDeadlock(const TMapData& map, TPoint box, int32_t code) {
    if (code < dirLeft || code > dirDown) return "";
    const LevelBuild build = BuildLevel(map);
    if (build.verdict == TSolveVerdict::Invalid || box.X < 0 || box.X >= map.Height || box.Y < 0 || box.Y >= map.Width) return "";
    const Level& level = build.level;
    const int32_t from = build.innerOfFlat[size_t(box.X) * map.Width + box.Y];
    std::vector<Cell> boxes = level.startBoxes;
    const auto at = std::find(boxes.begin(), boxes.end(), Cell(from));
    if (from == kNoCell || at == boxes.end()) return "";
    const int32_t to = level.next[from][code - dirLeft];
    // std::binary_search needs `boxes` sorted, which holds here only as far as `startBoxes` is
    // sorted.
    if (to == kNoCell || std::binary_search(boxes.begin(), boxes.end(), Cell(to))) return "";
    if (level.isDead[to]) return "the box stands where it can never reach a goal";
    *at = Cell(to);
    // Writing `to` over the box's entry can break the sorted order, so it is restored before the
    // later checks.
    std::sort(boxes.begin(), boxes.end());
    std::vector<uint16_t> boxAt(level.Cells(), 0);
    for (const Cell b : boxes) boxAt[b] = 1;
    if (FreezeCheck(level).Deadlocked(to, boxAt)) return "the box is frozen off a goal";
    if (SealedInPlace(level, to, Opposite(code - dirLeft))) return "the box seals off the dead end it must be pushed from";
    // The matching is only tried when there are no more boxes than goals.
    if (level.Boxes() <= level.Goals() && LowerBound(level)(boxes.data()) == kNoMatching) return "the boxes can no longer each reach a goal of their own";
    // `moved` is -1 because `boxes` already holds the box on `to`.
    if (FrozenGoals(level).Deadlocked(to, -1, boxes.data(), boxAt)) return "the box frozen on its goal shuts goals off that the other boxes need";
    // The man, now where the box stood, and the floor he reaches around the boxes.
    std::vector<uint32_t> reach(level.Cells(), 0);
    // The man now stands on `from`, the cell the box left, so the flood starts there and marks his
    // region with stamp 1.
    std::vector<int32_t> stack{from};
    reach[from] = 1;
    while (!stack.empty()) {
        const int32_t c = stack.back();
        stack.pop_back();
        for (const int32_t n : level.next[c])
            if (n != kNoCell && !boxAt[n] && !reach[n]) {
                reach[n] = 1;
                stack.push_back(n);
            }
    }
    // Stamp 1 and `from` match the flood above.
    if (CorralDeadlock(level).Deadlocked(boxAt, reach, 1, from)) return "the boxes fence off floor that can never be opened again";
    return "";
}

}  // namespace kestrow
