// Push search, A*: admitted states are taken up smallest estimate first. The estimate is a
// pair: the distance of the box to the end point added to the state's pushes and to its moves,
// the mode's first figure first (BP: pushes, BM: moves). Every push adds one push and at least
// one move and brings the box at most one cell nearer, so the pair never falls along a push:
// a state is taken up first with its final record, and each state is expanded about once.

#include <cstdint>

#include "GraphSearch.h"
#include "PairBucketQueue.h"
#include "PushSearchContext.h"

using namespace kestrow;

namespace {

/// The A* driver. A state has one node for every time its record improved; a node whose
/// record has improved since waits harmlessly and is skipped when its turn comes.
class AStarPushSearch final : public PushSearchContext {
public:
    using PushSearchContext::PushSearchContext;

    bool Run(TSearchedMap& result) {
        AdmitState(dirLeft, BoxStartCell(), 0, 0, ManhattanToEnd(BoxStartCell()));
        while (!openList_.empty()) {
            int32_t first = 0, second = 0;
            const uint32_t state = openList_.Pop(first, second);
            // Pairs only grow from here on: nothing left can beat the best solution.
            if (HasSolution() && !BelowBest(first, second)) break;
            ExpandPushState(PackedDir(state), PackedCell(state));
        }
        if (!HasSolution()) return false;
        BuildPushResult(result, admitted_);
        return true;
    }

private:
    void AdmitState(int32_t d, int32_t N, int32_t pushes, int32_t moves, int32_t h) override {
        const int32_t first = MovesFirst() ? moves : pushes, second = MovesFirst() ? pushes : moves;
        openList_.Push(Saturated(int64_t(h) + first), Saturated(int64_t(h) + second), PackPushState(d, N));
        ++admitted_;
    }

    // The estimate pair of a node against the best solution's, in the mode's order.
    bool BelowBest(int32_t first, int32_t second) const {
        const int32_t bestFirst = MovesFirst() ? BestMoves() : BestPushes();
        const int32_t bestSecond = MovesFirst() ? BestPushes() : BestMoves();
        return first < bestFirst || (first == bestFirst && second < bestSecond);
    }

    static int32_t Saturated(int64_t key) { return key < INT32_MAX ? int32_t(key) : INT32_MAX; }

    PairBucketQueue<uint32_t> openList_;
    int32_t admitted_ = 0;  // SearchedNodes: states admitted, the start included
};

}  // namespace

bool PushSearchAStar(const TMapData& map, TSearchedMap& result, bool MovesFirst) {
    switch (CheckPushPlacement(map, result)) {
        case PushPlacement::Unsearchable: return false;
        case PushPlacement::BoxOnTarget: WriteZeroPushResult(map, result); return true;
        case PushPlacement::Searchable: break;
    }
    AStarPushSearch search(map, MovesFirst);
    return search.Run(result);
}
