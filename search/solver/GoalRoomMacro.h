#pragma once
// Goal-room macro: once a box is pushed into a goal room (the goals joined side by side), it is
// taken on at once to the deepest empty goal of the room that it can reach, along the fewest
// pushes inside the room with the other boxes standing still. Rooms then fill deepest first, and
// the search no longer weighs every stop of the box on its way in. The move is a guess (a box
// may belong elsewhere), so a search that makes it and runs out of states proves nothing.

#include <cstdint>
#include <vector>

#include "Solution.h"
#include "SolverLevel.h"

namespace kestrow::solver {

class GoalRoomMacro {
public:
    explicit GoalRoomMacro(const Level& level);

    /// For the box just pushed onto `cell` from `man` (where the man now stands), `boxAt`
    /// non-zero at every box (this one included): the pushes that take it on to the deepest
    /// empty goal of the cell's room it can reach. None when `cell` is no goal, when the box
    /// was on a goal of that room already, or when no deeper goal is reached.
    const std::vector<Push>& Find(int32_t cell, int32_t man, const std::vector<uint16_t>& boxAt);

private:

    const Level& level_;
    std::vector<int32_t> goalOf_;          // goal number of a cell, or -1
    std::vector<int32_t> cameBy_;          // per node (cell * 4 + man's side): the node before, -1 unseen
    std::vector<int32_t> queue_;
    std::vector<uint32_t> mark_;           // the man's flood
    uint32_t stamp_ = 0;
    std::vector<int32_t> stack_;
    std::vector<Push> path_;
};

}  // namespace kestrow::solver
