#pragma once
// The breadth-first search that the four- and the eight-direction move searches share: a FIFO
// of flat cell indices over CellMarks, each cell trying its moves in the search's order.
// Entering a cell follows the marks' rule; once the end is entered, the cell's remaining moves
// are still tried.

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

#include "CellMarks.h"
#include "Directions.h"
#include "GraphSearch.h"
#include "ProgressReports.h"

namespace kestrow {

/// Order: a constant array of indices into kMoves, tried in its order from every cell. False
/// also when the thread's progress hook stops the search.
template <const auto& Order>
bool BreadthFirstMoveSearch(const TMapData& map, TSearchedMap& result) {
    constexpr size_t N = std::size(Order);
    ProgressReports progress;
    result.PathText.clear();
    MoveSearchFrame frame;
    if (!MakeMoveSearchFrame(map, result, frame)) return false;
    if (map.SokoPos == map.TargetPos) return true;

    const int32_t W = frame.width, e = frame.end;
    const int32_t lastRow = (frame.height - 1) * W;  // index of the last row's first cell
    const int32_t beforeLastTwoRows = lastRow - W;
    CellMarks marks(map, frame, Order);
    int32_t* dist = marks.Distances();
    uint8_t* move = marks.Moves();

    // The rows' bounds come from the index, the columns' from the marks' column bits: no cell
    // needs a division. Every cell but the start is entered at most once: the queue never
    // outgrows the map.
    const auto queue = std::make_unique_for_overwrite<int32_t[]>(size_t(W) * frame.height + 1);
    size_t head = 0, tail = 0;
    queue[tail++] = frame.start;
    bool found = false;
    while (head < tail && !found) {
        if (!progress.KeepGoing(int64_t(head))) return false;
        const int32_t h = queue[head++];
        const int32_t next = dist[h] + 1;
        const uint8_t columns = move[h];
        // The cell two rows down is read a whole front later, when the cell below is taken up:
        // ask for its line now, so the wait overlaps this front.
        if (h < beforeLastTwoRows) __builtin_prefetch(dist + h + 2 * W);
        [&]<size_t... K>(std::index_sequence<K...>) {
            const auto tryMove = [&](const GridMove& m, uint8_t mark) {
                if ((m.dCol < 0 && (columns & CellMarks::kFirstColumn)) ||
                    (m.dCol > 0 && (columns & CellMarks::kLastColumn)) || (m.dRow < 0 && h < W) ||
                    (m.dRow > 0 && h >= lastRow))
                    return;
                const int32_t n = h + m.dRow * W + m.dCol;
                if (dist[n] == 0 || dist[n] > next) {
                    dist[n] = next;
                    move[n] = uint8_t((move[n] & ~CellMarks::kMoveBits) | mark);
                    queue[tail++] = n;
                    found |= n == e;
                }
            };
            (tryMove(kMoves[Order[K]], CellMarks::MarkOf(Order[K])), ...);
        }(std::make_index_sequence<N>{});
    }
    if (!found) return false;

    marks.WalkBack(result);
    marks.CopyInto(result);
    result.Steps = int32_t(result.Path.size());  // moves, not letters: a diagonal takes three
    result.Cost = result.Steps;
    result.SearchedNodes = int32_t(tail - 1);    // the start's own first entry not counted
    return true;
}

}  // namespace kestrow
