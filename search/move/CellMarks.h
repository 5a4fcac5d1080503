#pragma once
// The working marks shared by the three move searches. Per cell: the distance in moves
// (-1 blocked, 0 not entered yet, n entered after n moves) and the move by which the man
// entered it. The move is kept in one byte as its index into the direction table, so the search
// touches little more memory than a bare distance array; the result record gets the
// (distance, offset) pairs.

#include <cstdint>
#include <memory>
#include <span>

#include "Directions.h"
#include "GraphSearch.h"

namespace kestrow {

/// The checks and indices every move search starts from.
struct MoveSearchFrame {
    int32_t width = 0;
    int32_t height = 0;
    int32_t start = 0;  // flat index of SokoPos
    int32_t end = 0;    // flat index of TargetPos
};

/// False when the records are malformed or a point the search needs is off the grid.
bool MakeMoveSearchFrame(const TMapData& map, const TSearchedMap& result, MoveSearchFrame& frame);

class CellMarks {
public:
    /// Move 0 means "not entered"; move k >= 1 stands for kMoves[k - 1]. `order`: the moves the
    /// search makes (indices into kMoves). Distance = map value - 1 per cell, the box's cell
    /// blocked; the start cell counts as the man's free cell whatever lies under it.
    CellMarks(const TMapData& map, const MoveSearchFrame& frame, std::span<const uint8_t> order);
    CellMarks(const CellMarks&) = delete;
    CellMarks& operator=(const CellMarks&) = delete;

    /// The low four bits of a cell's byte hold its move index; two more mark the first and the
    /// last column, so that a search tests a move's bounds without dividing.
    static constexpr uint8_t kMoveBits = 0x0F, kFirstColumn = 0x10, kLastColumn = 0x20;

    int32_t* Distances() { return distance_.get(); }
    /// Per cell the move index and the column bits above.
    uint8_t* Moves() { return move_.get(); }
    int32_t Distance(int32_t cell) const { return distance_[cell]; }
    /// The mark of a cell entered by kMoves[index].
    static constexpr uint8_t MarkOf(uint8_t index) { return uint8_t(index + 1); }

    /// Walks back from the end to the start: Path gets the cells end first, the start left
    /// out; PathText the letters from the start on. The stored move tells each step's row and
    /// column change and letters directly, even where two offsets coincide on a map one cell
    /// wide.
    void WalkBack(TSearchedMap& result) const;

    /// Cells[r][c] := (distance, offset of the entering move) of r x Width + c.
    void CopyInto(TSearchedMap& result) const;

private:
    MoveSearchFrame frame_;
    size_t longestLetters_ = 1;  // of the search's moves: a diagonal takes three
    int32_t offsets_[9] = {};    // by mark; 0 for "not entered"
    std::unique_ptr<int32_t[]> distance_;
    std::unique_ptr<uint8_t[]> move_;
};

}  // namespace kestrow
