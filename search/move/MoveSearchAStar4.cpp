// Fewest moves, four directions, A* with the estimate dx + dy to the end point.
// No closed list: a cell's distance in the marks decides whether it is entered again.

#include <cstdlib>
#include <utility>

#include "CellMarks.h"
#include "Directions.h"
#include "GraphSearch.h"
#include "ProgressReports.h"
#include "SortedOpenList.h"

using namespace kestrow;

namespace {

// A node carries its cell's row and column, so expanding it needs no division.
struct SearchNode {
    int32_t Cell;
    int32_t Row;
    int32_t Col;
    int32_t F;
};

// A cell tries its neighbours up, left, down, right.
constexpr uint8_t kAStarOrder[4] = {kUp, kLeft, kDown, kRight};

}  // namespace

bool MoveSearchAStar4(const TMapData& map, TSearchedMap& result) {
    ProgressReports progress;
    result.PathText.clear();
    MoveSearchFrame frame;
    if (!MakeMoveSearchFrame(map, result, frame)) return false;
    if (map.SokoPos == map.TargetPos) return true;

    const int32_t W = frame.width, H = frame.height, e = frame.end;
    const int32_t endRow = map.TargetPos.X, endCol = map.TargetPos.Y;
    CellMarks marks(map, frame, kAStarOrder);
    int32_t* dist = marks.Distances();
    uint8_t* move = marks.Moves();  // this search needs no column bits: it writes the move alone

    SortedOpenList<SearchNode> open;
    const TPoint start = map.SokoPos;
    open.Insert({frame.start, start.X, start.Y, std::abs(start.X - endRow) + std::abs(start.Y - endCol)});
    int32_t nodeCount = 1;
    bool found = false;
    for (int64_t takenUp = 0; !open.empty() && !found; ++takenUp) {
        if (!progress.KeepGoing(takenUp)) return false;
        const SearchNode node = open.TakeLast();
        const int32_t c = node.Cell, row = node.Row, col = node.Col;
        const int32_t next = dist[c] + 1;
        // Once the end is entered the remaining neighbours are still tried.
        [&]<size_t... K>(std::index_sequence<K...>) {
            const auto tryMove = [&](const GridMove& d, uint8_t mark) {
                if (!InBounds(d, row, col, W, H)) return;
                const int32_t n = c + d.dRow * W + d.dCol;
                if (dist[n] == 0 || dist[n] > next) {
                    dist[n] = next;
                    move[n] = mark;
                    const int32_t nRow = row + d.dRow, nCol = col + d.dCol;
                    open.Insert({n, nRow, nCol, next + std::abs(nRow - endRow) + std::abs(nCol - endCol)});
                    ++nodeCount;
                    found |= n == e;
                }
            };
            (tryMove(kMoves[kAStarOrder[K]], CellMarks::MarkOf(kAStarOrder[K])), ...);
        }(std::make_index_sequence<4>{});
    }

    result.SearchedNodes = nodeCount;
    if (found) {
        marks.WalkBack(result);
        marks.CopyInto(result);
    }
    result.Steps = int32_t(result.PathText.size());
    result.Cost = result.Steps;
    return found;
}
