#pragma once
// Boxes frozen on goals stay there for good, so they are walls for the rest of the game: the
// floor they stand on is closed, and goals behind them may no longer be reachable by pushes
// (a box frozen at the mouth of a dead-end row of goals shuts the row off). When a push
// freezes a box on a goal, the dead squares' backwards pull search is run again with every
// frozen box as a wall, and the other boxes must still each reach a goal of their own left
// free: a bipartite matching by augmenting paths (Kuhn's method, 1955). Without one, the state
// is a deadlock that neither the static dead squares nor the matching on the static distances
// can see.
// Tables are cached by the set of frozen cells (a Zobrist hash), emptied past a bound.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "FreezeDeadlock.h"
#include "SolverLevel.h"
#include "StateStore.h"

namespace kestrow::solver {

class FrozenGoals {
public:
    explicit FrozenGoals(const Level& level);

    /// True when box `moved`, just pushed onto `cell`, stands frozen on a goal and, with every
    /// box frozen on a goal taken as a wall, the other boxes can no longer each reach a goal of
    /// their own. `boxes` holds the n box cells before the push (or after it, `moved` -1);
    /// `boxAt` is non-zero at each box after it.
    bool Deadlocked(int32_t cell, int32_t moved, const Cell* boxes, const std::vector<uint16_t>& boxAt);
    int64_t Bytes() const { return int64_t(cachedCells_) * int64_t(level_.Goals()) + int64_t(cache_.size()) * 64; }

private:
    /// reach[c * goals + g]: a box on c can still be pushed onto goal g.
    const std::vector<uint8_t>& Reach(const std::vector<int32_t>& frozen);
    bool Matched(int32_t box, std::vector<uint8_t>& seen);

    const Level& level_;
    FreezeCheck freeze_;
    ZobristKeys keys_;
    struct Table {
        std::vector<int32_t> frozen;  // the frozen cells, sorted: a hash's collisions told apart
        std::vector<uint8_t> reach;
    };
    std::unordered_map<uint64_t, Table> cache_;
    int64_t cachedCells_ = 0;
    std::vector<int32_t> frozen_, loose_, goalOwner_;
    std::vector<uint8_t> wall_, seen_;
    std::vector<int32_t> queue_;
    const std::vector<uint8_t>* reach_ = nullptr;
};

}  // namespace kestrow::solver
