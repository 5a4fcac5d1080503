#include "ManWalkRegions.h"

#include <algorithm>

#include "Directions.h"

namespace kestrow {

ManWalkRegions::ManWalkRegions(const std::vector<uint8_t>& cells, uint8_t openBits, int32_t width, int32_t height)
    : width_(width), places_(cells.size()) {
    const auto open = [&](int32_t cell) { return (cells[cell] & openBits) != 0; };
    std::vector<int32_t> low(cells.size(), 0);

    // The articulation points of each component (Hopcroft and Tarjan's biconnected components
    // algorithm: a depth-first search that keeps, per cell, the lowest visiting order its
    // subtree reaches by a back edge). The search keeps an explicit stack: a winding corridor
    // would overflow the call stack. Each frame carries its cell's row and column.
    struct Frame {
        int32_t cell;
        int32_t row;
        int32_t col;
        uint8_t nextDir;  // place in kCodeOrder of the next neighbour to look at
        uint8_t fromDir;  // the move from the parent to this cell (an index into kMoves)
    };
    std::vector<Frame> stack;
    int32_t clock = 0;
    for (int32_t root = 0; root < int32_t(places_.size()); ++root) {
        if (!open(root) || places_[root].enter >= 0) continue;
        places_[root].component = root;
        places_[root].enter = low[root] = clock++;
        stack.push_back({root, root / width, root % width, 0, 0});
        while (!stack.empty()) {
            Frame& top = stack.back();
            const int32_t v = top.cell;
            if (top.nextDir < 4) {
                const uint8_t k = kCodeOrder[top.nextDir++];
                const GridMove& dir = kMoves[k];
                if (!InBounds(dir, top.row, top.col, width, height)) continue;
                const int32_t n = v + dir.dRow * width + dir.dCol;
                if (!open(n)) continue;
                if (places_[n].enter < 0) {
                    places_[n].component = root;
                    places_[n].enter = low[n] = clock++;
                    stack.push_back({n, top.row + dir.dRow, top.col + dir.dCol, 0, k});  // `top` is not used past this point
                } else if (stack.size() < 2 || n != stack[stack.size() - 2].cell) {
                    low[v] = std::min(low[v], places_[n].enter);
                }
                continue;
            }
            places_[v].leave = clock;
            const uint8_t fromDir = top.fromDir;
            stack.pop_back();
            if (stack.empty()) break;
            const int32_t parent = stack.back().cell;
            low[parent] = std::min(low[parent], low[v]);
            // No back edge from v's subtree climbs above the parent: the parent cuts it off.
            if (low[v] >= places_[parent].enter) places_[parent].cutChildren |= uint8_t(1u << fromDir);
        }
    }
}

int ManWalkRegions::PieceWithout(int32_t cell, int32_t cut) const {
    const int32_t order = places_[cell].enter;
    const uint8_t children = places_[cut].cutChildren;
    for (const uint8_t k : kCodeOrder) {
        if (!(children & (1u << k))) continue;
        const Place& child = places_[cut + Offset(kMoves[k], width_)];
        if (child.enter <= order && order < child.leave) return k;
    }
    return 4;
}

bool ManWalkRegions::MayConnect(int32_t from, int32_t to, int32_t blocked) const {
    const Place &a = places_[from], &b = places_[to], &x = places_[blocked];
    if (a.enter < 0 || b.enter < 0 || x.enter < 0) return true;
    if (a.component != b.component) return false;
    if (x.component != a.component) return true;
    return PieceWithout(from, blocked) == PieceWithout(to, blocked);
}

}  // namespace kestrow
