#pragma once
// What the two push searches share: the push states with their records, the push trial with
// its pruning and improvement rules, and the assembly of the result. A driver (breadth-first
// or A*) decides only the order in which admitted states are taken up.
//
// A push state is a box cell together with the direction of the push that put the box there;
// the man then stands on the cell the box left, so a state fixes his cell exactly.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BoxCellFacts.h"
#include "BoxReach.h"
#include "GraphSearch.h"
#include "LargePages.h"
#include "ManWalk.h"
#include "ProgressReports.h"

namespace kestrow {

/// The best way found so far to one push state, in eight bytes. The man's cell is not stored:
/// after a push he stands on the cell the box left, and in the start state on the start point.
struct PushRecord {
    int32_t Pushes : 24;     ///< 0 not reached, n >= 1 pushes
    uint32_t Detour : 5;     ///< how the man got behind the box before the last push
    uint32_t ParentDir : 2;  ///< layer (code - dirLeft) of the state the last push was made from
    uint32_t Expanded : 1;   ///< 1 once the state was taken up with these values
    int32_t Moves;           ///< moves of that way, pushes included; 0 while not reached
};
static_assert(sizeof(PushRecord) == 8, "four records must fill half a cache line");

/// The four states with the man on one cell, one for each direction of the last push, and the
/// facts of a box on that cell, in one cache line: all the pushes out of a state with the box
/// on that cell read and write this line alone.
struct alignas(64) StateBlock {
    PushRecord byDir[4];  ///< by direction code - dirLeft
    BoxCellFacts facts;   ///< used on maps without digit cells
};

/// Pushes a record can hold. A way's pushes never exceed the number of push states, four a cell
/// (records only improve, so the way has no loop): maps of up to two million cells fit.
inline constexpr int32_t kMaxRecordPushes = (1 << 23) - 1;

/// A push state packed in one word, for the queues: the box cell and the layer's direction.
/// Cells stay below 2^30 (RecordsHaveShape), so the two fit.
inline uint32_t PackPushState(int32_t dir, int32_t cell) { return uint32_t(cell) << 2 | uint32_t(dir - dirLeft); }
/// The direction code of a packed state.
inline int32_t PackedDir(uint32_t state) { return dirLeft + int32_t(state & 3u); }
/// The box cell of a packed state.
inline int32_t PackedCell(uint32_t state) { return int32_t(state >> 2); }

/// A state some push improved: the driver's to take up in its turn.
struct Admission {
    uint32_t state;  ///< PackPushState(d, N)
    int32_t pushes;
    int32_t moves;
    int32_t distanceToEnd;  ///< ManhattanToEnd(N)
};

/// What a push search may do with the records it was handed.
enum class PushPlacement {
    Unsearchable,  ///< malformed records, a point off the grid, the box not on a free cell, or the man on the box
    BoxOnTarget,   ///< the box already stands on the end point
    Searchable,
};
/// Judges the records before anything is indexed.
PushPlacement CheckPushPlacement(const TMapData& map, const TSearchedMap& result);

/// The result of a box that needs no push: no path, SearchedNodes 1, Cells (-1, -1) on walls
/// and (0, 0) elsewhere.
void WriteZeroPushResult(const TMapData& map, TSearchedMap& result);

/// A push search with the driver `Driver` (a PushSearchContext with Run(result)): false for
/// records it cannot search, the zero result for a box already on the end point, else the run.
template <class Driver>
bool RunPushSearch(const TMapData& map, TSearchedMap& result, bool movesFirst) {
    switch (CheckPushPlacement(map, result)) {
        case PushPlacement::Unsearchable: return false;
        case PushPlacement::BoxOnTarget: WriteZeroPushResult(map, result); return true;
        case PushPlacement::Searchable: break;
    }
    Driver search(map, movesFirst);
    return search.Run(result);
}

/// The per-call working state of one push search; the driver takes the states each expansion
/// admits. Expects a map that CheckPushPlacement found Searchable.
class PushSearchContext {
public:
    PushSearchContext(const TMapData& map, bool movesFirst);
    PushSearchContext(const PushSearchContext&) = delete;
    PushSearchContext& operator=(const PushSearchContext&) = delete;

    /// The four push trials of the state (pd, x), in the order up, down, left, right; then
    /// `admit(const Admission&)` for each state a push improved, in that order. A state
    /// taken up again before its record improved is skipped: records and the best solution only
    /// get better, so every trial would be rejected the second time.
    template <class Admit>
    void ExpandPushState(int32_t pd, int32_t x, Admit admit) {
        // The record is read and written whole: a store of its one flag byte followed by a load
        // of the word around it would wait for the store to leave the core.
        PushRecord& state = Record(pd, x);
        PushRecord seen = state;
        if (seen.Expanded) return;
        seen.Expanded = 1;
        state = seen;
        ExpandPushState(pd, x, seen.Pushes, seen.Moves, admit);
    }
    /// The same for a driver that knows the state's pushes and moves and that the state has not
    /// been taken up with them: the state's own record is not read.
    template <class Admit>
    void ExpandPushState(int32_t pd, int32_t x, int32_t pushes, int32_t moves, Admit admit) {
        // The trials gather what they admit and the driver takes it afterwards: the trials make
        // no call through the driver.
        admittedCount_ = 0;
        if (pushes == 0 || !useFacts_) ExpandFromAnywhere(pd, x, pushes, moves);
        else if (movesFirst_) ExpandBesideBox<true>(pd, x, pushes, moves);
        else ExpandBesideBox<false>(pd, x, pushes, moves);
        for (int32_t i = 0; i < admittedCount_; ++i) admit(admitted_[i]);
    }

    /// Rows and columns between a cell and the end point.
    int32_t ManhattanToEnd(int32_t cell) const {
        const int32_t row = cell / width_;
        return std::abs(row - endRow_) + std::abs(cell - row * width_ - endCol_);
    }

    /// False when no pushes could bring the box to the end point even if the man could stand
    /// anywhere: then there is no push path, and the layers are not made. False too when the
    /// search was stopped during the setup.
    bool BoxCanReachEnd() const { return !progress_.Stopped() && reach_.CanReachEnd(boxStart_); }

    /// True once some push has brought the box onto the end point.
    bool HasSolution() const { return bestDir_ != 0; }
    /// The pushes and the moves of the best solution so far; INT32_MAX before there is one.
    int32_t BestPushes() const { return bestPushes_; }
    int32_t BestMoves() const { return bestMoves_; }

    /// Writes Cells, PathText, Steps, Cost and Path from the layers; SearchedNodes is the driver's
    /// figure. False when the search is stopped on the way, the record half written.
    bool BuildPushResult(TSearchedMap& result, int32_t searchedNodes);

    /// Asks for the two blocks an expansion of the state (pd, x) will read, ahead of
    /// it: a driver that knows its next states hides the wait for memory behind the work.
    void PrefetchState(int32_t pd, int32_t x) const {
        __builtin_prefetch(&blocks_[x + manStep_[pd - dirLeft]]);
        __builtin_prefetch(&blocks_[x], 1);
    }

    /// For a state whose blocks PrefetchState asked for a while ago: when its expansion will
    /// work out the box cell's facts or a walk round the box for the first time, asks for the
    /// map's cells round the box.
    void PrefetchFirstWalks(int32_t pd, int32_t x) const {
        if (!useFacts_) return;
        const BoxCellFacts& facts = blocks_[x].facts;
        const uint8_t lastPush = uint8_t(pd - dirLeft);
        if (!facts.Known() || facts.WalkUnknown(OppositeSide(lastPush), facts.Pushes() & ~(1u << lastPush)))
            walks_.PrefetchAround(x);
    }

    /// Width x Height.
    int32_t CellCount() const { return width_ * height_; }
    /// b: the box's cell in the start state.
    int32_t BoxStartCell() const { return boxStart_; }
    /// True in BM (fewest moves first), false in BP (fewest pushes first).
    bool MovesFirst() const { return movesFirst_; }

protected:
    /// The progress hook in place when the search started; the driver reports the states it
    /// takes up.
    ProgressReports& Progress() { return progress_; }

    /// From now on no push brings the box onto a cell from which it cannot reach the end point.
    /// Such states are never on a push path; only the marks and the count of admitted states
    /// change.
    void SkipCellsThatCannotReachTheEnd() { skipDeadCells_ = true; }

private:
    /// What every push out of one state shares.
    struct StateInView {
        int32_t pd, x, row, col;    // the state and its box's row and column
        int32_t A, manRow, manCol;  // the man's cell, row and column
        int32_t P, M;               // the state's pushes and moves
    };

    /// Makes the four layers, every state unreached.
    void InitPushSearch();
    /// The Pushes an unreached state with the box on `cell` counts as: -1 on a wall, a digit
    /// cell's value - 1, else 0.
    int32_t PresetPushes(int32_t cell) const;
    /// The push of the box from the state onto N, in direction d, the man first walking to B.
    /// hN: N's distance to the end point.
    void TryPush(const StateInView& s, int32_t d, int32_t N, int32_t B, int32_t hN);
    /// The pushes out of a box on x with the man beside it that walls and dead corners allow
    /// (bit k for kMoves[k]).
    uint8_t OpenPushes(int32_t x, int32_t row, int32_t col) const;
    /// The facts of the box cell x that do not depend on the man: worked out at its first push.
    [[gnu::noinline]] void WorkOutFacts(BoxCellFacts& facts, int32_t x) const;
    /// ExpandPushState for the start state, where the man may stand anywhere, and for every state
    /// on maps with digit cells.
    void ExpandFromAnywhere(int32_t pd, int32_t x, int32_t pushes, int32_t moves);
    /// ExpandPushState for a state reached by a push (the man beside the box) on a map without
    /// digit cells, with the facts of the box's cell.
    template <bool kMovesFirst>
    void ExpandBesideBox(int32_t pd, int32_t x, int32_t P, int32_t M);
    /// The last steps of a push trial, once the man's walk is known: admits the state (d, N)
    /// with record R when the new pair fits the records and the best solution and improves R.
    /// x: the box's cell before the push, where the man stands after it.
    void AdmitIfBetter(PushRecord& R, int32_t x, int32_t pd, int32_t d, int32_t N, int32_t hN, int32_t P,
                       int32_t M, DetourChoice detour, int64_t Rp, int64_t Rm);
    /// (pushes, moves) strictly before (otherPushes, otherMoves) in the mode's order.
    bool Better(int64_t pushes, int64_t moves, int64_t otherPushes, int64_t otherMoves) const;
    /// The man's cell in the state (pd, x).
    int32_t ManCell(int32_t pd, int32_t x) const;

    // A state's record is filed under the man's cell. Every push out of a state leaves the man
    // on the cell the box left, so the four records a state's trials read share one block, and
    // a box pushed along a row or column moves through memory one block at a time.
    PushRecord& Record(int32_t dir, int32_t cell) { return blocks_[cell + manStep_[dir - dirLeft]].byDir[dir - dirLeft]; }
    const PushRecord& Record(int32_t dir, int32_t cell) const {
        return blocks_[cell + manStep_[dir - dirLeft]].byDir[dir - dirLeft];
    }
    bool IsWall(int32_t cell) const { return walks_.IsWall(cell); }

    ProgressReports progress_;
    int32_t width_;
    int32_t height_;
    int32_t manStart_;  // s
    int32_t boxStart_;  // b
    int32_t end_;       // e
    int32_t endRow_;
    int32_t endCol_;
    bool movesFirst_;
    ManWalks walks_;                           // WallMask and ManMarks
    BoxReach reach_;                           // cells from which the box can reach the end point
    bool skipDeadCells_ = false;
    int32_t boxStep_[4];                        // a push's step of the box, by direction (code - dirLeft)
    int32_t manStep_[4];                        // from the box's cell to the man's, by direction
    std::unique_ptr<void, FreeMemory> blockMemory_;  // as the heap gave it
    StateBlock* blocks_ = nullptr;                   // the four layers, by the man's cell: its first 64-byte boundary
    // On digit cells the walk search's rule of entry need not give a walk's length both ways
    // alike: there the facts stay unused.
    bool useFacts_ = false;
    // Per stretch of 64 blocks (a stretch of the flat index): some push wrote a record in it.
    static constexpr int kStretchBits = 6;
    std::vector<uint8_t> stretchWritten_;
    int32_t bestPushes_ = INT32_MAX;
    int32_t bestMoves_ = INT32_MAX;
    int32_t bestDir_ = 0;
    Admission admitted_[4];  // by the expansion under way: one push in each direction at most
    int32_t admittedCount_ = 0;
};

}  // namespace kestrow
