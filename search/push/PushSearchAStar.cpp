// Push search, A*: admitted states are taken up smallest estimate first. The estimate is a
// pair: the distance of the box to the end point added to the state's pushes and to its moves,
// the mode's first figure first (BP: pushes, BM: moves). Every push adds one push and at least
// one move and brings the box at most one cell nearer, so the pair never falls along a push:
// a state is taken up first with its final record, and each state is expanded about once.

#include <cstdint>
#include <vector>

#include "GraphSearch.h"
#include "PairBucketQueue.h"
#include "PushSearchContext.h"

using namespace kestrow;

namespace {

/// The A* driver. A state has one node for every time its record improved. A node's pair tells
/// the state's pushes and moves when it was admitted; the node of the best of them comes first,
/// so a state taken up once is final, and its older nodes are skipped when their turn comes.
/// (The start state is the exception: see Admit.)
class AStarPushSearch final : public PushSearchContext {
public:
    using PushSearchContext::PushSearchContext;

    bool Run(TSearchedMap& result) {
        if (!BoxCanReachEnd()) return false;
        SkipCellsThatCannotReachTheEnd();
        takenUp_.resize(size_t(PackPushState(dirDown, CellCount() - 1)) + 1);
        Admit(Admission{PackPushState(dirLeft, BoxStartCell()), 0, 0, ManhattanToEnd(BoxStartCell())});
        for (int64_t takenUp = 0; !openList_.empty(); ++takenUp) {
            if (!Progress().KeepGoing(takenUp)) return false;
            int32_t first = 0, second = 0;
            const uint32_t state = openList_.Pop(first, second);
            // Pairs only grow from here on: nothing left can beat the best solution.
            if (HasSolution() && !BelowBest(first, second)) break;
            if (takenUp_[state]) continue;
            takenUp_[state] = true;
            const int32_t x = PackedCell(state), h = ManhattanToEnd(x);
            const int32_t pushes = (MovesFirst() ? second : first) - h, moves = (MovesFirst() ? first : second) - h;
            ExpandPushState(PackedDir(state), x, pushes, moves, [this](const Admission& a) { Admit(a); });
        }
        if (!HasSolution()) return false;
        return BuildPushResult(result, admitted_);
    }

private:
    void Admit(const Admission& a) {
        const int32_t first = MovesFirst() ? a.moves : a.pushes, second = MovesFirst() ? a.pushes : a.moves;
        openList_.Push(a.distanceToEnd + first, a.distanceToEnd + second, a.state);
        ++admitted_;
        // A left push back onto the box's start cell replaces the start state, whose man stood
        // elsewhere: a state of its own, to be taken up in its turn.
        if (a.state == PackPushState(dirLeft, BoxStartCell())) takenUp_[a.state] = false;
    }

    // The estimate pair of a node against the best solution's, in the mode's order.
    bool BelowBest(int32_t first, int32_t second) const {
        const int32_t bestFirst = MovesFirst() ? BestMoves() : BestPushes();
        const int32_t bestSecond = MovesFirst() ? BestPushes() : BestMoves();
        return first < bestFirst || (first == bestFirst && second < bestSecond);
    }

    PairBucketQueue<uint32_t> openList_;
    std::vector<bool> takenUp_;
    int32_t admitted_ = 0;  // SearchedNodes: states admitted, the start included
};

}  // namespace

bool PushSearchAStar(const TMapData& map, TSearchedMap& result, bool MovesFirst) {
    return RunPushSearch<AStarPushSearch>(map, result, MovesFirst);
}
