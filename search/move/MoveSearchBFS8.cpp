// Fewest moves, eight directions, breadth-first; a diagonal move counts one step. Walls and
// the box block only their own cell, so a diagonal may pass between two walls.

#include "BreadthFirstMoves.h"
#include "Directions.h"

using namespace kestrow;

bool MoveSearchBFS8(const TMapData& map, TSearchedMap& result) {
    return BreadthFirstMoveSearch<kEightWayOrder>(map, result);
}
