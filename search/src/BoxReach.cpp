#include "BoxReach.h"

#include "Directions.h"

namespace kestrow {

BoxReach::BoxReach(const ManWalks& walks, int32_t width, int32_t height, int32_t manStart, int32_t end)
    : reaches_(size_t(width) * height) {
    const auto stand = [&](int32_t cell) { return cell == manStart || !walks.IsWall(cell); };
    // A box on `from` reaches `to` = from + step when `to` is open and the man can stand on
    // from - step. Backwards: from every cell that reaches the end, look one and two cells back.
    // Each queued cell carries its row and column, so no cell needs a division.
    struct Queued {
        int32_t cell, row, col;
    };
    std::vector<Queued> queue{{end, end / width, end % width}};
    reaches_[end] = true;
    for (size_t head = 0; head < queue.size(); ++head) {
        const auto [to, row, col] = queue[head];
        for (const uint8_t k : kCodeOrder) {
            const GridMove& d = kMoves[k];
            // The push came from the cell one step back, the man from two steps back.
            const int32_t fromRow = row - d.dRow, fromCol = col - d.dCol;
            const int32_t manRow = row - 2 * d.dRow, manCol = col - 2 * d.dCol;
            if (manRow < 0 || manRow >= height || manCol < 0 || manCol >= width) continue;
            const int32_t from = fromRow * width + fromCol, man = manRow * width + manCol;
            if (reaches_[from] || walks.IsWall(from) || !stand(man)) continue;
            reaches_[from] = true;
            queue.push_back({from, fromRow, fromCol});
        }
    }
}

}  // namespace kestrow
