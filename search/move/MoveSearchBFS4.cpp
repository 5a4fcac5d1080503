// Fewest moves, four directions, breadth-first: a cell tries left, up, right, down.

#include "BreadthFirstMoves.h"
#include "Directions.h"

using namespace kestrow;

bool MoveSearchBFS4(const TMapData& map, TSearchedMap& result) { return BreadthFirstMoveSearch<kCodeOrder>(map, result); }
