#include "BoxReach.h"

#include <memory>

#include "Directions.h"

namespace kestrow {

BoxReach::BoxReach(const ManWalks& walks, int32_t width, int32_t height, int32_t manStart, int32_t end,
                   ProgressReports& progress)
    : reaches_(size_t(width) * height) {
    // A box on `from` reaches `to` = from + step when `to` is open and the man can stand on
    // from - step. Backwards, breadth-first: from every cell that reaches the end, look one and
    // two cells back. Each queued cell carries its row and column, so no cell needs a division,
    // and each test is a few comparisons and bit operations with no branch to mispredict on
    // random walls: a cell that does not join is written past the end of the queue and
    // overwritten. Every cell is queued at most once.
    struct Queued {
        int32_t cell, row, col;
    };
    const auto queueMemory = std::make_unique_for_overwrite<Queued[]>(reaches_.size() + 1);
    // Raw places, kept in registers: a byte written to `reaches` could otherwise be any other.
    Queued* const queue = queueMemory.get();
    uint8_t* const reaches = reaches_.data();
    const uint8_t* const cells = walks.CellBytes();
    size_t tail = 0;
    queue[tail++] = {end, end / width, end % width};
    reaches[end] = 1;
    for (size_t head = 0; head < tail; ++head) {
        if (head % kProgressStates == 0 && !progress.StillGoing()) break;
        const Queued to = queue[head];
        for (const uint8_t k : kCodeOrder) {
            const GridMove& d = kMoves[k];
            // The push came from the cell one step back, the man from two steps back.
            const int32_t fromRow = to.row - d.dRow, fromCol = to.col - d.dCol;
            const int32_t manRow = to.row - 2 * d.dRow, manCol = to.col - 2 * d.dCol;
            const bool inside = uint32_t(manRow) < uint32_t(height) && uint32_t(manCol) < uint32_t(width);
            const int32_t from = inside ? fromRow * width + fromCol : end, man = inside ? manRow * width + manCol : end;
            const unsigned joins = unsigned(inside) & unsigned(!reaches[from]) &
                                   unsigned(!ManWalks::IsWallByte(cells[from])) &
                                   unsigned(man == manStart || !ManWalks::IsWallByte(cells[man]));
            reaches[from] |= uint8_t(joins);
            queue[tail] = {from, fromRow, fromCol};
            tail += joins;
        }
    }
}

}  // namespace kestrow
