#include "FreezeDeadlock.h"

namespace kestrow::solver {

bool SealedInPlace(const Level& level, int32_t cell, int32_t manSide) {
    if (level.isGoal[cell]) return false;
    const auto& region = level.sideRegion[cell];
    for (int32_t d = 0; d < kDirections; ++d) {
        const int32_t to = level.next[cell][d];
        if (to != kNoCell && !level.isDead[to] && region[Opposite(d)] >= 0 && region[Opposite(d)] == region[manSide]) return false;
    }
    return true;
}

bool FreezeCheck::Deadlocked(int32_t cell, const std::vector<uint16_t>& boxAt) {
    boxAt_ = &boxAt;
    offGoal_ = false;
    const bool frozen = Frozen(cell);
    for (const int32_t c : marked_) asWall_[c] = 0;
    marked_.clear();
    return frozen && offGoal_;
}

bool FreezeCheck::Immovable(int32_t cell, const std::vector<uint16_t>& boxAt) {
    boxAt_ = &boxAt;
    const bool frozen = Frozen(cell);
    for (const int32_t c : marked_) asWall_[c] = 0;
    marked_.clear();
    return frozen;
}

// The box is taken as a wall while its neighbours are looked at, so a ring of boxes ends.
bool FreezeCheck::Frozen(int32_t cell) {
    asWall_[cell] = 1;
    marked_.push_back(cell);
    const bool frozen = BlockedAlong(cell, 0) && BlockedAlong(cell, 1);
    if (!frozen) {
        asWall_[cell] = 0;  // stays listed in marked_: boxes marked after it are listed behind it
    } else if (!level_.isGoal[cell]) {
        offGoal_ = true;
    }
    return frozen;
}

// Axis 0 is left-right, 1 up-down: directions axis and axis + 2.
bool FreezeCheck::BlockedAlong(int32_t cell, int32_t axis) {
    const int32_t a = level_.next[cell][axis], b = level_.next[cell][axis + 2];
    if (a == kNoCell || b == kNoCell || asWall_[a] || asWall_[b]) return true;
    if (level_.isDead[a] && level_.isDead[b]) return true;
    for (const int32_t side : {a, b})
        if ((*boxAt_)[side] && Frozen(side)) return true;
    return false;
}

}  // namespace kestrow::solver
