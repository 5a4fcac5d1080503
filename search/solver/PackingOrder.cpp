#include "PackingOrder.h"

#include <algorithm>
#include <climits>

namespace kestrow::solver {

namespace {

// The fewest pulls that take the box on `goal` to a cell that is no goal, the boxes of `boxAt`
// standing still (breadth-first over the box's cell and the man's side of it); INT32_MAX when
// it cannot leave. The man may start on any free side of the box.
int32_t PullsToLeave(const Level& level, int32_t goal, const std::vector<uint8_t>& boxAt) {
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
        mark[manAt] = stamp;
        flood.assign(1, manAt);
        while (!flood.empty()) {
            const int32_t c = flood.back();
            flood.pop_back();
            for (const int32_t n : level.next[c])
                if (free(n) && mark[n] != stamp) {
                    mark[n] = stamp;
                    flood.push_back(n);
                }
        }
        for (int32_t d = 0; d < kDirections; ++d) {
            const int32_t to = level.next[box][d];
            if (!free(to) || mark[to] != stamp) continue;
            const int32_t back = level.next[to][d];
            if (!free(back)) continue;
            if (!level.isGoal[to]) return pulls + 1;
            int32_t& seen = depth[size_t(to) * kDirections + d];
            if (seen >= 0) continue;
            seen = pulls + 1;
            queue.push_back(to * kDirections + d);
        }
    }
    return INT32_MAX;
}

}  // namespace

std::vector<int32_t> PackingOrder(const Level& level) {
    std::vector<uint8_t> boxAt(level.Cells(), 0);
    std::vector<int32_t> left;
    for (int32_t g = 0; g < level.Goals(); ++g) {
        boxAt[level.goals[g]] = 1;
        left.push_back(g);
    }
    std::vector<int32_t> removed;
    while (!left.empty()) {
        int32_t best = -1, fewest = INT32_MAX;
        for (size_t k = 0; k < left.size(); ++k) {
            boxAt[level.goals[left[k]]] = 0;
            const int32_t pulls = PullsToLeave(level, level.goals[left[k]], boxAt);
            boxAt[level.goals[left[k]]] = 1;
            if (pulls < fewest) {
                fewest = pulls;
                best = int32_t(k);
            }
        }
        if (best < 0) break;  // the rest are stuck: they are filled first
        boxAt[level.goals[left[best]]] = 0;
        removed.push_back(left[best]);
        left.erase(left.begin() + best);
    }
    std::vector<int32_t> order = left;
    order.insert(order.end(), removed.rbegin(), removed.rend());
    return order;
}

std::vector<int32_t> PackingRanks(const Level& level) {
    const std::vector<int32_t> order = PackingOrder(level);
    std::vector<int32_t> rank(level.Goals(), 0);
    for (size_t k = 0; k < order.size(); ++k) rank[order[k]] = int32_t(k);
    return rank;
}

}  // namespace kestrow::solver
