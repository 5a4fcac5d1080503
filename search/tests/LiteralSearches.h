#pragma once
// The five searches written out plainly, step by step, as the yardstick for every figure the
// optimised engine writes. Slow on purpose: CellMarks as (distance, step) pairs, queues that
// grow, open lists kept as plain vectors with the insertion rule spelt out, and the push
// searches' four layers of records with the man's marks reset for every cell before each walk.
// Same signatures and the same treatment of unusual records as the engine's searches.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "GraphSearch.h"

namespace literal {

bool MoveSearchBFS4(const TMapData& map, TSearchedMap& result);
bool MoveSearchAStar4(const TMapData& map, TSearchedMap& result);
bool MoveSearchBFS8(const TMapData& map, TSearchedMap& result);
bool PushSearchBFS(const TMapData& map, TSearchedMap& result, bool MovesFirst);
bool PushSearchAStar(const TMapData& map, TSearchedMap& result, bool MovesFirst);

/// Where a new entry of estimate f goes in an open list kept in descending order of estimate
/// (the largest at the front, the next to take at the end): the rule both A* searches share.
size_t InsertPosition(const std::vector<int32_t>& estimates, int32_t f);

}  // namespace literal
