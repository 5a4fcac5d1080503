#pragma once
// What one side of a grid search knows per cell: how the cell was reached (the move, or the
// side's own origin), whether it has been expanded, and its cost from the origin. Only the
// byte array is cleared; a cost is read only where the byte says the cell was reached. The
// writers of the result record: the path from a list of moves and the Cells marks.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "GridFrame.h"

namespace kestrow {

class GridMarks {
public:
    explicit GridMarks(const GridFrame& frame);
    GridMarks(const GridMarks&) = delete;
    GridMarks& operator=(const GridMarks&) = delete;

    /// The byte of a cell: 0 not reached, 1 + k reached by kMoves[k], kOrigin the side's origin;
    /// kExpanded added once the cell's moves have been tried.
    static constexpr uint8_t kOrigin = 9, kHow = 0x0F, kExpanded = 0x80;

    void SetOrigin(int32_t cell) {
        marks_[cell] = kOrigin;
        cost_[cell] = 0;
    }
    bool Reached(int32_t cell) const { return marks_[cell] != 0; }
    /// The byte of every cell, for a reader that scans them all.
    const uint8_t* Bytes() const { return marks_.get(); }
    bool Expanded(int32_t cell) const { return (marks_[cell] & kExpanded) != 0; }
    void Expand(int32_t cell) { marks_[cell] |= kExpanded; }
    /// Reached by kMoves[k] at `cost`; the expanded flag is kept.
    void Reach(int32_t cell, int k, double cost) {
        marks_[cell] = uint8_t((marks_[cell] & kExpanded) | (k + 1));
        cost_[cell] = cost;
    }
    double CostAt(int32_t cell) const { return cost_[cell]; }
    /// The index into kMoves of the move that reached the cell; -1 for the origin or no move.
    int MoveInto(int32_t cell) const {
        const int how = marks_[cell] & kHow;
        return how >= 1 && how <= 8 ? how - 1 : -1;
    }

    /// The moves from the origin to `cell`, in order, by stepping back along the moves that
    /// reached each cell; appended to `moves`.
    void AppendMovesTo(int32_t cell, std::vector<uint8_t>& moves) const;
    /// The moves from `cell` back to the origin, as a walker goes them: the side's moves
    /// reversed and undone (for the backward side of a bidirectional search).
    void AppendMovesFrom(int32_t cell, std::vector<uint8_t>& moves) const;

    /// Marks each cell of the walk `moves` from `origin` as reached by its move at its cost
    /// along the walk, unless the cell holds a lower cost already: the cells of a path the
    /// side did not reach itself, or reached by a dearer way.
    void MarkWalk(int32_t origin, std::span<const uint8_t> moves);

private:
    const GridFrame& frame_;
    std::unique_ptr<uint8_t[]> marks_;
    std::unique_ptr<double[]> cost_;
};

/// Path, PathText, Steps and Cost of the walk `moves` from `start`, a diagonal costing the
/// square root of 2 when `octile`.
void WriteGridPath(TPoint start, bool octile, std::span<const uint8_t> moves, TSearchedMap& result);

/// The record of a search that found nothing: empty path text, Steps and Cost 0. Returns false.
bool WriteNoPath(TSearchedMap& result, int32_t expanded);

/// The d of a cell's mark for its cost: rounded up, at least 1; a sum of ones and square roots
/// of 2 that lies a hair above a whole number counts as that number.
inline int32_t CostLayer(double cost) {
    int32_t layer = int32_t(cost);
    if (cost - layer > 1e-9) ++layer;
    return layer > 1 ? layer : 1;
}

/// Writes the record of a search that has ended and returns whether it found a path. `meet`
/// -1: no path. Else the path runs along the forward side's moves to `meet`, then along the
/// backward side's from it when there is one; its cells are marked on the forward side (see
/// MarkWalk), and Cells shows both sides. SearchedNodes := expanded.
bool WriteGridOutcome(const GridFrame& frame, GridMarks& forward, const GridMarks* backward, int32_t meet,
                      int32_t expanded, TSearchedMap& result);

/// The record of a search stopped through its progress hook: as one that found no path.
bool WriteGridStopped(TSearchedMap& result, int32_t expanded);

/// The same for a path given as its moves from the start.
bool WriteGridOutcome(const GridFrame& frame, GridMarks& forward, std::span<const uint8_t> moves, int32_t expanded,
                      TSearchedMap& result);

/// What every grid search does first: makes the frame and answers the cases that need no
/// search. Nothing: search on. Else the search's answer, the record written: false for a
/// malformed record, options out of bounds or a blocked end point; true with the empty path for
/// the start on the end point.
std::optional<bool> StartGridSearch(const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options,
                                    GridFrame& frame);

}  // namespace kestrow
