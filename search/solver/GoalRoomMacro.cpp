/*
 * Walks a breadth-first search over nodes numbered cell * 4 + the man's side, pushing the box only
 * onto goals of its room. Each node floods the man's reach to find the pushes he can make. The
 * first node reached on the room's deepest reachable goal is then traced back to give the fewest
 * pushes. `cameBy_` is left all -1 between calls.
 */
#include "GoalRoomMacro.h"

#include <algorithm>

namespace kestrow::solver {

GoalRoomMacro::GoalRoomMacro(const Level& level)
    : level_(level), goalOf_(level.Cells(), -1), cameBy_(size_t(level.Cells()) * kDirections, -1), mark_(level.Cells(), 0) {
    for (int32_t g = 0; g < level.Goals(); ++g) goalOf_[level.goals[g]] = g;
}

// A breadth-first search over (the box's cell, the man's side of it), the box kept on the goals
// of its room; each node floods the man's region once.
const std::vector<Push>& GoalRoomMacro::Find(int32_t cell, int32_t man, const std::vector<uint16_t>& boxAt) {
    path_.clear();
    const int32_t goal = goalOf_[cell];
    // A box that is not on a goal gets no macro.
    if (goal < 0) return path_;
    const int32_t room = level_.goalRoom[goal];
    if (goalOf_[man] >= 0 && level_.goalRoom[goalOf_[man]] == room) return path_;  // moved inside the room
    const auto inRoom = [&](int32_t c) { return c != kNoCell && goalOf_[c] >= 0 && level_.goalRoom[goalOf_[c]] == room; };
    // `man` must be a neighbour of `cell`. For example, a man at next[10][2] gives side 2 and
    // start node 42.
    const int32_t side = int32_t(std::find(level_.next[cell].begin(), level_.next[cell].end(), man) - level_.next[cell].begin());
    const int32_t start = cell * kDirections + side;
    queue_.assign(1, start);
    // The start node points to itself, so it counts as seen and ends the trace back.
    cameBy_[start] = start;
    // Only a strictly deeper goal replaces the start. Breadth-first order keeps the first node
    // found at each depth, which is the one reached in the fewest pushes.
    int32_t best = -1, bestDepth = level_.goalDepth[goal];
    for (size_t head = 0; head < queue_.size(); ++head) {
        const int32_t node = queue_[head], box = node / kDirections;
        const int32_t depth = level_.goalDepth[goalOf_[box]];
        if (depth > bestDepth) {
            best = node;
            bestDepth = depth;
        }
        // The man's region with the box on `box` (its first cell free again).
        ++stamp_;
        // The box's first cell counts as free because the box has left it, and the box's current
        // cell is blocked.
        const auto free = [&](int32_t c) { return c != kNoCell && c != box && (!boxAt[c] || c == cell) && mark_[c] != stamp_; };
        const int32_t from = level_.next[box][node % kDirections];
        stack_.assign(1, from);
        mark_[from] = stamp_;
        while (!stack_.empty()) {
            const int32_t c = stack_.back();
            stack_.pop_back();
            for (const int32_t n : level_.next[c])
                if (free(n)) {
                    mark_[n] = stamp_;
                    stack_.push_back(n);
                }
        }
        for (int32_t d = 0; d < kDirections; ++d) {
            const int32_t to = level_.next[box][d], behind = level_.next[box][Opposite(d)];
            // A push in direction d needs the man on the opposite side within his flood, and a
            // target cell in the room that holds no other box.
            if (behind == kNoCell || mark_[behind] != stamp_ || !inRoom(to) || (boxAt[to] && to != cell)) continue;
            // After the push the man stands on the cell the box left, which is side Opposite(d) of
            // `to`.
            const int32_t next = to * kDirections + Opposite(d);
            if (cameBy_[next] >= 0) continue;
            cameBy_[next] = node;
            queue_.push_back(next);
        }
    }
    for (int32_t at = best; at >= 0 && at != start; at = cameBy_[at]) {
        const int32_t before = cameBy_[at];
        // A node's side is Opposite(d) of the push that reached it, so Opposite of that side gives
        // the push's direction, made from the previous node's cell.
        path_.push_back({before / kDirections, Opposite(at % kDirections), 1});
    }
    std::reverse(path_.begin(), path_.end());
    // Every node given a `cameBy_` entry was queued, so clearing the queued nodes restores -1
    // everywhere.
    for (const int32_t node : queue_) cameBy_[node] = -1;
    return path_;
}

}  // namespace kestrow::solver
