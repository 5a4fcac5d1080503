#pragma once
// The searches written out plainly, step by step, as the yardstick for every figure the
// optimised engine writes. Slow on purpose: CellMarks as (distance, step) pairs, queues that
// grow, the move A*'s open list kept as a plain vector with the insertion rule spelt out, and
// the push search's four layers of records with the man's marks reset for every cell before
// each walk. Same signatures and the same treatment of unusual records as the engine's
// searches. The push A* has no plain twin: it is held to the breadth-first push search's pair.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "GraphSearch.h"

namespace literal {

bool MoveSearchBFS4(const TMapData& map, TSearchedMap& result);
bool MoveSearchAStar4(const TMapData& map, TSearchedMap& result);
bool MoveSearchBFS8(const TMapData& map, TSearchedMap& result);
bool PushSearchBFS(const TMapData& map, TSearchedMap& result, bool MovesFirst);

/// Where a new entry of estimate f goes in an open list kept in descending order of estimate
/// (the largest at the front, the next to take at the end): the move A*'s rule.
size_t InsertPosition(const std::vector<int32_t>& estimates, int32_t f);

}  // namespace literal
