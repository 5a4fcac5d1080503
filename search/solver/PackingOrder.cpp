#include "PackingOrder.h"

#include <algorithm>

namespace kestrow::solver {

namespace {

// Whether pulls can take the box on `goal` to a cell that is no goal, the boxes of `boxAt`
// standing still (breadth-first over the box's cell and the man's side of it). The man may
// start on any free side of the box.
bool CanLeave(const Level& level, int32_t goal, const std::vector<uint8_t>& boxAt) {
    const int32_t cells = level.Cells();
    std::vector<int32_t> depth(size_t(cells) * kDirections, -1);
    std::vector<int32_t> queue, flood;
    std::vector<uint32_t> mark(cells, 0);
    uint32_t stamp = 0;
    const auto free = [&](int32_t c) { return c != kNoCell && !boxAt[c]; };
    for (int32_t d = 0; d < kDirections; ++d)
        if (free(level.next[goal][d])) {
            depth[size_t(goal) * kDirections + d] = 0;
            queue.push_back(goal * kDirections + d);
        }
    for (size_t head = 0; head < queue.size(); ++head) {
        const int32_t box = queue[head] / kDirections, side = queue[head] % kDirections;
        const int32_t pulls = depth[queue[head]];
        // The man's floor around the box, from the side he stands on.
        ++stamp;
        mark[box] = stamp;
        const int32_t manAt = level.next[box][side];
        FloodFrom(level, manAt, free, mark, stamp, flood);
        for (int32_t d = 0; d < kDirections; ++d) {
            const int32_t to = level.next[box][d];
            if (!free(to) || mark[to] != stamp) continue;
            const int32_t back = level.next[to][d];
            if (!free(back)) continue;
            if (!level.isGoal[to]) return true;
            int32_t& seen = depth[size_t(to) * kDirections + d];
            if (seen >= 0) continue;
            seen = pulls + 1;
            queue.push_back(to * kDirections + d);
        }
    }
    return false;
}

}  // namespace

std::vector<int32_t> PackingStages(const Level& level) {
    std::vector<uint8_t> boxAt(level.Cells(), 0);
    std::vector<int32_t> left, leaving, removal(level.Goals(), -1);
    for (int32_t g = 0; g < level.Goals(); ++g) {
        boxAt[level.goals[g]] = 1;
        left.push_back(g);
    }
    // Each round takes off every box that can leave past the others; a box taken off only frees
    // the rest, so the rounds do not hang on the order within one.
    int32_t rounds = 0;
    for (;; ++rounds) {
        leaving.clear();
        for (const int32_t g : left) {
            boxAt[level.goals[g]] = 0;
            if (CanLeave(level, level.goals[g], boxAt)) leaving.push_back(g);
            boxAt[level.goals[g]] = 1;
        }
        if (leaving.empty()) break;  // the rest are stuck: they are filled first
        for (const int32_t g : leaving) {
            boxAt[level.goals[g]] = 0;
            removal[g] = rounds;
            left.erase(std::find(left.begin(), left.end(), g));
        }
    }
    std::vector<int32_t> stage(level.Goals());
    for (int32_t g = 0; g < level.Goals(); ++g) stage[g] = removal[g] < 0 ? 0 : rounds - removal[g];
    return stage;
}

}  // namespace kestrow::solver
