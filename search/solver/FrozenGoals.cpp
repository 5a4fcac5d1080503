#include "FrozenGoals.h"

#include <algorithm>

namespace kestrow::solver {

namespace {
constexpr int64_t kCachedBytes = int64_t(16) << 20;  // the tables kept, past which the cache is emptied
}

FrozenGoals::FrozenGoals(const Level& level)
    : level_(level), freeze_(level), keys_(level.Cells()), goalOwner_(level.Goals(), -1), wall_(level.Cells(), 0), seen_(level.Goals(), 0) {}

bool FrozenGoals::Deadlocked(int32_t cell, int32_t moved, const Cell* boxes, const std::vector<uint16_t>& boxAt) {
    if (!level_.isGoal[cell] || !freeze_.Immovable(cell, boxAt)) return false;
    frozen_.clear();
    loose_.clear();
    for (int32_t i = 0; i < level_.Boxes(); ++i) {
        const int32_t b = i == moved ? cell : boxes[i];
        if (level_.isGoal[b] && (b == cell || freeze_.Immovable(b, boxAt)))
            frozen_.push_back(b);
        else
            loose_.push_back(b);
    }
    if (loose_.empty()) return false;
    std::sort(frozen_.begin(), frozen_.end());
    reach_ = &Reach(frozen_);
    std::fill(goalOwner_.begin(), goalOwner_.end(), -1);
    for (size_t k = 0; k < loose_.size(); ++k) {
        std::fill(seen_.begin(), seen_.end(), 0);
        if (!Matched(int32_t(k), seen_)) return true;
    }
    return false;
}

// Kuhn's augmenting path from loose box k: a goal it reaches that is free, or whose owner can
// move on to another.
bool FrozenGoals::Matched(int32_t k, std::vector<uint8_t>& seen) {
    const size_t m = size_t(level_.Goals());
    const uint8_t* reach = &(*reach_)[size_t(loose_[k]) * m];
    for (size_t g = 0; g < m; ++g) {
        if (!reach[g] || seen[g]) continue;
        seen[g] = 1;
        if (goalOwner_[g] < 0 || Matched(goalOwner_[g], seen)) {
            goalOwner_[g] = k;
            return true;
        }
    }
    return false;
}

// The pull search of the dead squares again from each goal left free, the frozen boxes walls:
// a pull takes the box from b to p = b + d with the man going on to p + d.
const std::vector<uint8_t>& FrozenGoals::Reach(const std::vector<int32_t>& frozen) {
    uint64_t key = 0;
    for (const int32_t c : frozen) key ^= keys_.Box(c);
    if (const auto found = cache_.find(key); found != cache_.end() && found->second.frozen == frozen) return found->second.reach;
    const int32_t cells = level_.Cells(), m = level_.Goals();
    if ((cachedCells_ + cells) * m > kCachedBytes) {
        cache_.clear();
        cachedCells_ = 0;
    }
    Table& table = cache_[key];
    table.frozen = frozen;
    table.reach.assign(size_t(cells) * m, 0);
    cachedCells_ += cells;
    for (const int32_t c : frozen) wall_[c] = 1;
    const auto open = [&](int32_t c) { return c != kNoCell && !wall_[c]; };
    std::vector<uint8_t> seen(cells);
    for (int32_t g = 0; g < m; ++g) {
        const int32_t goal = level_.goals[g];
        if (wall_[goal]) continue;
        std::fill(seen.begin(), seen.end(), 0);
        seen[goal] = 1;
        queue_.assign(1, goal);
        for (size_t head = 0; head < queue_.size(); ++head) {
            const int32_t b = queue_[head];
            table.reach[size_t(b) * m + g] = 1;
            for (int32_t d = 0; d < kDirections; ++d) {
                const int32_t p = level_.next[b][d];
                if (!open(p) || seen[p] || !open(level_.next[p][d])) continue;
                seen[p] = 1;
                queue_.push_back(p);
            }
        }
    }
    for (const int32_t c : frozen) wall_[c] = 0;
    return table.reach;
}

}  // namespace kestrow::solver
