/*
 * Answers whether a cell holds a goal from a byte mask of the map, rebuilt on first use and
 * whenever the caller's revision changes.
 */
#include "GoalCells.h"

#include "RecordChecks.h"

namespace kestrow {

bool TGoalCells::At(const TMapData& map, uint64_t revision, int32_t row, int32_t col) {
    if (!made_ || revision != revision_) {
        made_ = true;
        revision_ = revision;
        width_ = map.Width;
        mask_.clear();
        if (!map.Level.Goals.empty()) {
            mask_.assign(size_t(map.Width) * size_t(map.Height), 0);
            for (const TPoint goal : map.Level.Goals)
                if (OnMap(goal, map)) mask_[size_t(goal.X) * size_t(map.Width) + size_t(goal.Y)] = 1;
        }
    }
    const size_t index = size_t(row) * size_t(width_) + size_t(col);
    // With no goals the mask is empty, so every cell reads false.
    return index < mask_.size() && mask_[index] != 0;
}

}  // namespace kestrow
