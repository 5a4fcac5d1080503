#pragma once
// The level as the solver sees it: only the inner cells (those the man's start reaches past the
// boxes), numbered in reading order so that the least number of a region is its top-left cell,
// each with its four neighbours; the goals; the dead squares; and each cell's push distance to
// each goal.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "GraphSearch.h"

namespace kestrow::solver {

/// Directions 0 to 3: left, up, right, down, as kCodeOrder; "lurd" their letters.
inline constexpr int32_t kDirections = 4;
inline constexpr char kWalkLetters[4] = {'l', 'u', 'r', 'd'};
inline constexpr char kPushLetters[4] = {'L', 'U', 'R', 'D'};
inline constexpr int32_t Opposite(int32_t d) { return (d + 2) & 3; }

using Cell = uint16_t;
inline constexpr int32_t kNoCell = -1;
inline constexpr uint16_t kFar = 0xFFFF;  ///< no push path

struct Level {
    int32_t width = 0;                                ///< the map's columns
    std::vector<int32_t> rowOf, colOf;                ///< each inner cell's place on the map
    std::vector<std::array<int32_t, kDirections>> next;  ///< neighbour per direction, kNoCell for a wall
    std::vector<uint8_t> isGoal, isDead;
    std::vector<int32_t> goals;
    /// Packing order for goal rooms: each goal cell's depth (moves from the nearest floor cell
    /// that is no goal, through goals only) and its room (the goals joined side by side), both
    /// by goal number. A room fills deepest first: a box left on a shallower goal shuts the
    /// deeper ones off.
    std::vector<int32_t> goalDepth, goalRoom;
    /// sideRegion[c][d]: which piece the floor falls into, seen from c's neighbour in direction
    /// d, when c is walled up (two sides with one number are joined around c; -1 for a wall).
    /// A box on c never lets the man cross from one piece to another.
    std::vector<std::array<int8_t, kDirections>> sideRegion;
    std::vector<Cell> startBoxes;  ///< sorted
    int32_t startMan = 0;
    /// distance[c * goals + g]: the fewest pushes that take a box from c onto goal g with no
    /// other box in the way (kFar for none). A cell's goals lie side by side, as the matching
    /// reads them.
    std::vector<uint16_t> distance;

    int32_t Cells() const { return int32_t(next.size()); }
    int32_t Boxes() const { return int32_t(startBoxes.size()); }
    int32_t Goals() const { return int32_t(goals.size()); }
    uint16_t Distance(int32_t goal, int32_t cell) const { return distance[size_t(cell) * goals.size() + goal]; }
    /// True when both cells across direction d from c are walls: the cell lies in a tunnel along d.
    bool InTunnel(int32_t c, int32_t d) const {
        return next[c][(d + 1) & 3] == kNoCell && next[c][(d + 3) & 3] == kNoCell;
    }
};

/// What reading a map record as a level gave.
struct LevelBuild {
    Level level;
    TSolveVerdict verdict = TSolveVerdict::Solved;  ///< Solved: level usable; Unsolvable or Invalid
    std::string why;
    std::vector<int32_t> innerOfFlat;  ///< the inner cell of each map cell (row * width + col), or kNoCell
};

/// Reads the level (see SolveLevel). A box shut away from the man's start counts as a wall when
/// it stands on a goal (its goal then leaves the game) and makes the level unsolvable otherwise.
LevelBuild BuildLevel(const TMapData& map);

/// Marks with `stamp` every cell the man reaches from `from` (marked too) through cells for
/// which `open(cell)` holds, depth first; `stack` is working space.
template <class Open>
void FloodFrom(const Level& level, int32_t from, Open open, std::vector<uint32_t>& mark, uint32_t stamp, std::vector<int32_t>& stack) {
    mark[from] = stamp;
    stack.assign(1, from);
    while (!stack.empty()) {
        const int32_t c = stack.back();
        stack.pop_back();
        for (const int32_t n : level.next[c])
            if (n != kNoCell && mark[n] != stamp && open(n)) {
                mark[n] = stamp;
                stack.push_back(n);
            }
    }
}

}  // namespace kestrow::solver
