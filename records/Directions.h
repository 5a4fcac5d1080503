#pragma once
// The one direction table: every move of the man with its change of row and column, its
// direction code and its letters in PathText. Each search, walk and push trial keeps only the
// order in which it tries the moves, as an array of indices into this table.

#include <cstdint>
#include <string_view>

#include "MapRecords.h"

namespace kestrow {

/// One move of the man: the direction code of a straight move (0 for a diagonal), the change of
/// row and column, and its letters in PathText.
struct GridMove {
    int32_t code;
    int32_t dRow;
    int32_t dCol;
    std::string_view letters;
};

/// Indices into kMoves. The straight moves come first in direction-code order, so a code's
/// index is code - dirLeft.
enum MoveIndex : uint8_t { kLeft, kUp, kRight, kDown, kUpLeft, kUpRight, kDownLeft, kDownRight };

inline constexpr GridMove kMoves[8] = {
    {dirLeft, 0, -1, "l"}, {dirUp, -1, 0, "u"},  {dirRight, 0, 1, "r"}, {dirDown, 1, 0, "d"},
    {0, -1, -1, "(0)"},    {0, -1, 1, "(1)"},    {0, 1, -1, "(2)"},     {0, 1, 1, "(3)"},
};

/// The straight moves in direction-code order, left, up, right, down: the order of the
/// four-direction breadth-first search and of the man's walks.
inline constexpr uint8_t kCodeOrder[4] = {kLeft, kUp, kRight, kDown};

/// The straight moves up, left, down, right, then the diagonals "(0)" to "(3)": the order of the
/// eight-direction searches.
inline constexpr uint8_t kEightWayOrder[8] = {kUp, kLeft, kDown, kRight, kUpLeft, kUpRight, kDownLeft, kDownRight};

/// The move back: kOpposite[k] undoes kMoves[k].
inline constexpr uint8_t kOpposite[8] = {kRight, kDown, kLeft, kUp, kDownRight, kDownLeft, kUpRight, kUpLeft};

/// The straight move of a direction code.
inline constexpr const GridMove& Direction(int32_t code) { return kMoves[code - dirLeft]; }

/// Change of the flat index for a move on a map `width` wide.
inline constexpr int32_t Offset(const GridMove& m, int32_t width) { return m.dRow * width + m.dCol; }
inline constexpr int32_t DirOffset(int32_t code, int32_t width) { return Offset(Direction(code), width); }

/// The only bound test: a move never leaves the grid or wraps to the next row.
inline constexpr bool InBounds(const GridMove& m, int32_t row, int32_t col, int32_t width, int32_t height) {
    return row + m.dRow >= 0 && row + m.dRow < height && col + m.dCol >= 0 && col + m.dCol < width;
}

}  // namespace kestrow
