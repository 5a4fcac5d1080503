#pragma once
// Freeze deadlocks: a box that can move along neither axis, for walls, dead squares on both
// sides, or boxes that are frozen in turn, stays where it stands for good; when such a group
// holds a box off a goal the level can no longer be solved. Checked for the box just pushed,
// the only one whose freedom a push can take away.

#include <cstdint>
#include <vector>

#include "SolverLevel.h"

namespace kestrow::solver {

/// True when a box on `cell`, off its goal, can never be pushed again, the man standing on its
/// side `manSide`: every push either goes into a wall or a dead square, or needs the man on a
/// side he cannot reach while the box seals it off (a dead end behind the box).
bool SealedInPlace(const Level& level, int32_t cell, int32_t manSide);

class FreezeCheck {
public:
    explicit FreezeCheck(const Level& level) : level_(level), asWall_(level.Cells(), 0) {}

    /// True when the box at `cell` is frozen in a group with a box off its goal; `boxAt` marks
    /// every box's cell (non-zero).
    bool Deadlocked(int32_t cell, const std::vector<uint16_t>& boxAt);
    /// True when the box at `cell` can never be pushed again, on a goal or off it.
    bool Immovable(int32_t cell, const std::vector<uint16_t>& boxAt);

private:
    bool Frozen(int32_t cell);
    bool BlockedAlong(int32_t cell, int32_t axis);

    const Level& level_;
    const std::vector<uint16_t>* boxAt_ = nullptr;
    std::vector<uint8_t> asWall_;  // the boxes of the group taken as walls while it is looked at
    std::vector<int32_t> marked_;
    bool offGoal_ = false;
};

}  // namespace kestrow::solver
