// Fewest moves under a neighbourhood: breadth-first from the start, and breadth-first from both
// ends at once. A cell keeps the move that first reached it.

#include <climits>
#include <memory>
#include <vector>

#include "GridFrame.h"
#include "GridMarks.h"
#include "ProgressReports.h"

namespace kestrow {

namespace {

template <TNeighbourhood N>
bool BreadthFirst(const GridFrame& frame, TSearchedMap& result) {
    constexpr int kMoveCount = GridFrame::MoveCount(N);
    ProgressReports progress;
    GridMarks marks(frame);
    const int32_t start = frame.Start(), end = frame.End();
    // Every cell is queued at most once.
    const auto queue = std::make_unique_for_overwrite<int32_t[]>(frame.Size());
    size_t head = 0, tail = 0;
    queue[tail++] = start;
    marks.SetOrigin(start);
    int32_t expanded = 0;
    bool found = false;
    while (head < tail && !found) {
        if (!progress.KeepGoing(expanded)) return WriteGridStopped(result, expanded);
        const int32_t c = queue[head++];
        ++expanded;
        const double g = marks.CostAt(c);
        for (int i = 0; i < kMoveCount && !found; ++i) {
            const int k = kEightWayOrder[i];
            if (!frame.CanMove<N>(c, k)) continue;
            const int32_t n = c + frame.Offset(k);
            if (marks.Reached(n)) continue;
            marks.Reach(n, k, g + frame.Cost(k));
            queue[tail++] = n;
            found = n == end;
        }
    }
    return WriteGridOutcome(frame, marks, nullptr, found ? end : -1, expanded, result);
}

// One side of the bidirectional search: its marks, its moves from its origin, its newest layer.
struct BreadthFirstSide {
    explicit BreadthFirstSide(const GridFrame& frame, int32_t origin)
        : marks(frame), depth(std::make_unique_for_overwrite<int32_t[]>(frame.Size())), layer{origin} {
        marks.SetOrigin(origin);
        depth[origin] = 0;
    }
    GridMarks marks;
    std::unique_ptr<int32_t[]> depth;
    std::vector<int32_t> layer, next;
};

// The fronts grow a whole layer at a time, the smaller first. Once a layer has met the other
// side, the best meeting of that layer is a path of fewest moves: the cell of a shortest path
// that lies as many moves from the start as the forward side has gone is reached by both.
template <TNeighbourhood N>
bool BidirectionalBreadthFirst(const GridFrame& frame, TSearchedMap& result) {
    constexpr int kMoveCount = GridFrame::MoveCount(N);
    ProgressReports progress;
    BreadthFirstSide forward(frame, frame.Start()), backward(frame, frame.End());
    int32_t best = INT32_MAX, meet = -1, expanded = 0;
    while (meet < 0 && !forward.layer.empty() && !backward.layer.empty()) {
        const bool fromStart = forward.layer.size() <= backward.layer.size();
        BreadthFirstSide& side = fromStart ? forward : backward;
        const BreadthFirstSide& other = fromStart ? backward : forward;
        side.next.clear();
        for (const int32_t c : side.layer) {
            if (!progress.KeepGoing(expanded)) return WriteGridStopped(result, expanded);
            ++expanded;
            const double g = side.marks.CostAt(c);
            const int32_t d = side.depth[c] + 1;
            for (int i = 0; i < kMoveCount; ++i) {
                const int k = kEightWayOrder[i];
                // The rule for a diagonal reads the same two cells both ways, so the backward
                // side walks the same moves reversed.
                if (!frame.CanMove<N>(c, k)) continue;
                const int32_t n = c + frame.Offset(k);
                if (side.marks.Reached(n)) continue;
                side.marks.Reach(n, k, g + frame.Cost(k));
                side.depth[n] = d;
                side.next.push_back(n);
                if (other.marks.Reached(n) && d + other.depth[n] < best) {
                    best = d + other.depth[n];
                    meet = n;
                }
            }
        }
        side.layer.swap(side.next);
    }
    return WriteGridOutcome(frame, forward.marks, &backward.marks, meet, expanded, result);
}

}  // namespace

}  // namespace kestrow

using namespace kestrow;

bool GridSearchBFS(const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options) {
    GridFrame frame;
    if (const auto early = StartGridSearch(map, result, options, frame)) return *early;
    return WithNeighbourhood(options.Neighbourhood, [&]<TNeighbourhood N>() { return BreadthFirst<N>(frame, result); });
}

bool GridSearchBidirectionalBFS(const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options) {
    GridFrame frame;
    if (const auto early = StartGridSearch(map, result, options, frame)) return *early;
    return WithNeighbourhood(options.Neighbourhood,
                             [&]<TNeighbourhood N>() { return BidirectionalBreadthFirst<N>(frame, result); });
}
