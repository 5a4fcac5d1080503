// Dijkstra's algorithm, A* and greedy best-first search: one loop over an open list that differs
// only in the priority, f = gFactor g + hFactor h. A cell is expanded once; a cell that finds a
// cheaper way in before it is expanded is pushed again.

#include "CostHeap.h"
#include "GridFrame.h"
#include "GridMarks.h"
#include "ProgressReports.h"
#include "RadixCostQueue.h"

namespace kestrow {

namespace {

struct Priority {
    double gFactor;
    double hFactor;  // 0: no estimate is made
    TEstimate estimate;
};

template <TNeighbourhood N, class OpenList>
bool BestFirst(const GridFrame& frame, const Priority& priority, TSearchedMap& result) {
    constexpr int kMoveCount = GridFrame::MoveCount(N);
    ProgressReports progress;
    GridMarks marks(frame);
    OpenList open;
    const int32_t start = frame.Start(), end = frame.End();
    const int32_t endRow = frame.Row(end), endCol = frame.Col(end);
    const auto f = [&](double g, int32_t row, int32_t col) {
        double value = priority.gFactor * g;
        if (priority.hFactor != 0)
            value += priority.hFactor * EstimateOf(priority.estimate, std::abs(row - endRow), std::abs(col - endCol));
        return value;
    };
    marks.SetOrigin(start);
    open.push({f(0, frame.Row(start), frame.Col(start)), 0, start});
    int32_t expanded = 0;
    bool found = false;
    while (!open.empty()) {
        const CostEntry e = open.pop();
        const int32_t c = e.cell;
        // A cell that found a cheaper way in is pushed again, and its cheaper entry comes up
        // first (a tie of greedy f is the one exception, and the cost below is the cell's own).
        if (marks.Expanded(c)) continue;
        if (!progress.KeepGoing(expanded)) return WriteGridStopped(result, expanded);
        if (c == end) {
            found = true;
            break;
        }
        marks.Expand(c);
        ++expanded;
        const double gc = marks.CostAt(c);
        const int32_t row = frame.Row(c), col = frame.Col(c);
        for (int i = 0; i < kMoveCount; ++i) {
            const int k = kEightWayOrder[i];
            if (!frame.CanMove<N>(c, k)) continue;
            const int32_t n = c + frame.Offset(k);
            if (marks.Expanded(n)) continue;
            const double g = gc + frame.Cost(k);
            if (marks.Reached(n) && marks.CostAt(n) <= g) continue;
            marks.Reach(n, k, g);
            open.PushAfter({f(g, row + kMoves[k].dRow, col + kMoves[k].dCol), float(g), n}, e.f);
        }
    }
    return WriteGridOutcome(frame, marks, nullptr, found ? end : -1, expanded, result);
}

// f never falls along a search by g alone or by g and an estimate that never overrates: those
// take the radix heap; the others a heap that orders any f.
bool RunBestFirst(const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options, const Priority& priority) {
    GridFrame frame;
    if (const auto early = StartGridSearch(map, result, options, frame)) return *early;
    const bool monotone = priority.gFactor == 1 && (priority.hFactor == 0 || EstimateNeverOverrates(options));
    return WithNeighbourhood(options.Neighbourhood, [&]<TNeighbourhood N>() {
        return monotone ? BestFirst<N, RadixCostQueue>(frame, priority, result) : BestFirst<N, CostHeap>(frame, priority, result);
    });
}

}  // namespace

}  // namespace kestrow

using namespace kestrow;

bool GridSearchDijkstra(const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options) {
    return RunBestFirst(map, result, options, {1, 0, options.Estimate});
}

bool GridSearchAStar(const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options) {
    return RunBestFirst(map, result, options, {1, options.Weight, options.Estimate});
}

bool GridSearchGreedy(const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options) {
    return RunBestFirst(map, result, options, {0, 1, options.Estimate});
}
