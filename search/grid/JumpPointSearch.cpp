// Jump Point Search (Harabor and Grastien) on eight directions without corner cutting, octile
// cost: A* over jump points only. From a jump point the search runs straight or diagonally
// until a cell where a shortest path may have to turn:
// - running straight, a cell with a free side whose cell one step back is blocked: the side
//   can be reached no cheaper than through this cell ("forced");
// - running diagonally, a cell from which one of the two straight runs along the diagonal's
//   components finds a jump point;
// - the end point.
// A diagonal step needs both cells beside it free, so a diagonal run leaves no forced
// neighbours behind. The cells between two jump points are filled in when the path is written.

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "RadixCostQueue.h"
#include "GridFrame.h"
#include "GridMarks.h"
#include "ProgressReports.h"

namespace kestrow {

namespace {

class JumpPointSearch {
public:
    explicit JumpPointSearch(const GridFrame& frame)
        : frame_(frame),
          open_(frame.Open()),
          stride_(frame.Stride()),
          end_(frame.End()),
          endRow_(frame.Row(end_)),
          endCol_(frame.Col(end_)),
          marks_(frame),
          parent_(std::make_unique_for_overwrite<int32_t[]>(frame.Size())) {}

    bool Run(TSearchedMap& result);

private:
    double Estimate(int32_t cell) const {
        return EstimateOf(TEstimate::Octile, std::abs(frame_.Row(cell) - endRow_), std::abs(frame_.Col(cell) - endCol_));
    }
    // The row side (a step of dRow) and the column side of a diagonal kMoves[k].
    bool DiagonalOpen(int32_t cell, int k) const {
        const int32_t rowStep = kMoves[k].dRow * stride_, colStep = kMoves[k].dCol;
        return open_[cell + rowStep] && open_[cell + colStep] && open_[cell + rowStep + colStep];
    }
    // A cell reached running straight by `step` has a forced neighbour on the side `side`.
    bool Forced(int32_t cell, int32_t step, int32_t side) const { return open_[cell + side] && !open_[cell + side - step]; }
    int32_t JumpStraight(int32_t cell, int k) const;
    int32_t JumpDiagonal(int32_t cell, int k) const;
    void TryJump(int32_t from, double g, int k);
    std::vector<uint8_t> PathMoves() const;

    const GridFrame& frame_;
    const uint8_t* open_;
    const int32_t stride_, end_, endRow_, endCol_;
    GridMarks marks_;
    std::unique_ptr<int32_t[]> parent_;  // per jump point, the jump point it was reached from
    RadixCostQueue openList_;
    ProgressReports progress_;
};

// The sides of a straight move: the two perpendicular straight moves.
constexpr int kSides[4][2] = {{kUp, kDown}, {kLeft, kRight}, {kUp, kDown}, {kLeft, kRight}};
// The diagonal that combines straight move a with straight move b.
constexpr int Diagonal(int a, int b) {
    const int dRow = kMoves[a].dRow + kMoves[b].dRow, dCol = kMoves[a].dCol + kMoves[b].dCol;
    return dRow < 0 ? (dCol < 0 ? kUpLeft : kUpRight) : (dCol < 0 ? kDownLeft : kDownRight);
}
// The two straight components of a diagonal: its row move, its column move.
constexpr int kComponents[8][2] = {{}, {}, {}, {}, {kUp, kLeft}, {kUp, kRight}, {kDown, kLeft}, {kDown, kRight}};

int32_t JumpPointSearch::JumpStraight(int32_t cell, int k) const {
    const int32_t step = frame_.Offset(k);
    const int32_t side0 = frame_.Offset(kSides[k][0]), side1 = frame_.Offset(kSides[k][1]);
    for (;;) {
        cell += step;
        if (!open_[cell]) return -1;
        if (cell == end_ || Forced(cell, step, side0) || Forced(cell, step, side1)) return cell;
    }
}

int32_t JumpPointSearch::JumpDiagonal(int32_t cell, int k) const {
    const int rowMove = kComponents[k][0], colMove = kComponents[k][1];
    for (;;) {
        if (!DiagonalOpen(cell, k)) return -1;
        cell += frame_.Offset(k);
        if (cell == end_ || JumpStraight(cell, rowMove) >= 0 || JumpStraight(cell, colMove) >= 0) return cell;
    }
}

void JumpPointSearch::TryJump(int32_t from, double g, int k) {
    const int32_t to = k < 4 ? JumpStraight(from, k) : JumpDiagonal(from, k);
    if (to < 0 || marks_.Expanded(to)) return;
    // Rows and columns both change by the run's length on a diagonal.
    const int32_t length = std::abs(k < 4 && kMoves[k].dRow == 0 ? frame_.Col(to) - frame_.Col(from) : frame_.Row(to) - frame_.Row(from));
    const double cost = g + length * frame_.Cost(k);
    if (marks_.Reached(to) && marks_.CostAt(to) <= cost) return;
    marks_.Reach(to, k, cost);
    parent_[to] = from;
    openList_.push({cost + Estimate(to), float(cost), to});
}

bool JumpPointSearch::Run(TSearchedMap& result) {
    const int32_t start = frame_.Start();
    marks_.SetOrigin(start);
    openList_.push({Estimate(start), 0, start});
    int32_t expanded = 0;
    bool found = false;
    while (!openList_.empty()) {
        const CostEntry e = openList_.pop();
        const int32_t c = e.cell;
        if (marks_.Expanded(c)) continue;  // an entry a cheaper one overtook
        if (!progress_.KeepGoing(expanded)) return WriteGridStopped(result, expanded);
        if (c == end_) {
            found = true;
            break;
        }
        marks_.Expand(c);
        ++expanded;
        const double g = marks_.CostAt(c);
        const int k = marks_.MoveInto(c);
        if (k < 0) {  // the start: every direction
            for (const int move : kEightWayOrder) TryJump(c, g, move);
        } else if (k < 4) {  // straight on, and each forced side with its diagonal
            TryJump(c, g, k);
            const int32_t step = frame_.Offset(k);
            for (const int side : kSides[k])
                if (Forced(c, step, frame_.Offset(side))) {
                    TryJump(c, g, side);
                    TryJump(c, g, Diagonal(k, side));
                }
        } else {  // the diagonal's two components and the diagonal
            TryJump(c, g, kComponents[k][0]);
            TryJump(c, g, kComponents[k][1]);
            TryJump(c, g, k);
        }
    }
    if (!found) return WriteGridOutcome(frame_, marks_, nullptr, -1, expanded, result);
    return WriteGridOutcome(frame_, marks_, PathMoves(), expanded, result);
}

std::vector<uint8_t> JumpPointSearch::PathMoves() const {
    // The jump points end first, then each run between two of them cell by cell.
    std::vector<int32_t> points;
    for (int32_t c = end_; c != frame_.Start(); c = parent_[c]) points.push_back(c);
    std::vector<uint8_t> moves;
    int32_t from = frame_.Start();
    for (auto p = points.rbegin(); p != points.rend(); ++p) {
        const int k = marks_.MoveInto(*p);
        for (int32_t c = from; c != *p; c += frame_.Offset(k)) moves.push_back(uint8_t(k));
        from = *p;
    }
    return moves;
}

}  // namespace

}  // namespace kestrow

using namespace kestrow;

bool GridSearchJumpPoint(const TMapData& map, TSearchedMap& result) {
    GridFrame frame;
    if (const auto early = StartGridSearch(map, result, TGridSearchOptions{}, frame)) return *early;
    return JumpPointSearch(frame).Run(result);
}
