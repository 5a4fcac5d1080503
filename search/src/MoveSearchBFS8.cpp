// Fewest moves, eight directions, breadth-first; a diagonal move counts one step. Walls and
// the box block only their own cell, so a diagonal may pass between two walls.

#include "BreadthFirstMoves.h"
#include "Directions.h"

using namespace kestrow;

namespace {

// The straight moves first, up, left, down, right; then the diagonals "(0)" to "(3)".
constexpr uint8_t kEightWayOrder[8] = {kUp, kLeft, kDown, kRight, kUpLeft, kUpRight, kDownLeft, kDownRight};

}  // namespace

bool MoveSearchBFS8(const TMapData& map, TSearchedMap& result) {
    return BreadthFirstMoveSearch<kEightWayOrder>(map, result);
}
