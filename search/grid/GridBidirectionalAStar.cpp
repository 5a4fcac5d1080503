// A* from both ends at once: the forward side estimates the cost to the end point, the backward
// side the cost to the start, each over its own marks and heap. Every time a side reaches a
// cell the other side has reached, the two costs make a path; the search stops when the larger
// of the two sides' least f is no less than the best such path. With an estimate that never
// overrates, each side's least f bounds every path through the cells it has not expanded, so
// no cheaper path is left.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "CostHeap.h"
#include "GridFrame.h"
#include "GridMarks.h"
#include "ProgressReports.h"

namespace kestrow {

namespace {

struct AStarSide {
    AStarSide(const GridFrame& frame, int32_t origin, int32_t target)
        : marks(frame), targetRow(frame.Row(target)), targetCol(frame.Col(target)) {
        marks.SetOrigin(origin);
    }
    /// Drops the entries of cells expanded since. An entry a cheaper one has overtaken may stay
    /// on top: its f is still no more than that of any cell left.
    void DropStale() {
        while (!open.empty() && marks.Expanded(open.top().cell)) open.pop();
    }
    GridMarks marks;
    CostHeap open;
    int32_t targetRow, targetCol;
};

template <TNeighbourhood N>
bool BidirectionalAStar(const GridFrame& frame, const TGridSearchOptions& options, TSearchedMap& result) {
    constexpr int kMoveCount = GridFrame::MoveCount(N);
    ProgressReports progress;
    AStarSide sides[2] = {{frame, frame.Start(), frame.End()}, {frame, frame.End(), frame.Start()}};
    const auto f = [&](const AStarSide& side, double g, int32_t row, int32_t col) {
        return g + options.Weight * EstimateOf(options.Estimate, std::abs(row - side.targetRow), std::abs(col - side.targetCol));
    };
    for (AStarSide& side : sides) {
        const int32_t origin = &side == &sides[0] ? frame.Start() : frame.End();
        side.open.push({f(side, 0, frame.Row(origin), frame.Col(origin)), 0, origin});
    }
    double best = std::numeric_limits<double>::infinity();
    int32_t meet = -1, expanded = 0;
    for (;;) {
        sides[0].DropStale();
        sides[1].DropStale();
        if (sides[0].open.empty() || sides[1].open.empty()) break;
        if (std::max(sides[0].open.top().f, sides[1].open.top().f) >= best) break;
        if (!progress.KeepGoing(expanded)) return WriteGridStopped(result, expanded);
        const int s = sides[0].open.size() <= sides[1].open.size() ? 0 : 1;
        AStarSide& side = sides[s];
        const AStarSide& other = sides[1 - s];
        const CostEntry e = side.open.pop();
        const int32_t c = e.cell;
        side.marks.Expand(c);
        ++expanded;
        const double gc = side.marks.CostAt(c);
        const int32_t row = frame.Row(c), col = frame.Col(c);
        for (int i = 0; i < kMoveCount; ++i) {
            const int k = kEightWayOrder[i];
            if (!frame.CanMove<N>(c, k)) continue;
            const int32_t n = c + frame.Offset(k);
            if (side.marks.Expanded(n)) continue;
            const double g = gc + frame.Cost(k);
            if (side.marks.Reached(n) && side.marks.CostAt(n) <= g) continue;
            side.marks.Reach(n, k, g);
            side.open.push({f(side, g, row + kMoves[k].dRow, col + kMoves[k].dCol), float(g), n});
            if (other.marks.Reached(n) && g + other.marks.CostAt(n) < best) {
                best = g + other.marks.CostAt(n);
                meet = n;
            }
        }
    }
    return WriteGridOutcome(frame, sides[0].marks, &sides[1].marks, meet, expanded, result);
}

}  // namespace

}  // namespace kestrow

using namespace kestrow;

bool GridSearchBidirectionalAStar(const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options) {
    GridFrame frame;
    if (const auto early = StartGridSearch(map, result, options, frame)) return *early;
    return WithNeighbourhood(options.Neighbourhood,
                             [&]<TNeighbourhood N>() { return BidirectionalAStar<N>(frame, options, result); });
}
