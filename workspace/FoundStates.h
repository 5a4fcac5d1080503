#pragma once
// What the cells show after a search found its path, worked out from the map and the result
// record alone: the window shows it, and the command line draws it.

#include "CellStates.h"
#include "GraphSearch.h"

namespace kestrow {

/// The state a map value shows when no mark lies on it.
inline int32_t StateOfMapValue(int32_t value) { return value == 0 ? csWall : csRoad; }

/// Marks the found result over `states`: reached cells (a first figure above 0) csSearched,
/// the path's cells from entry 1 on csPath (csPathAgain when listed again, alternating), then
/// the end, the start and the box.
void MarkFoundStates(const TMapData& map, const TSearchedMap& result, TCellStates& states);

/// A level's other boxes, then the end, the start and the box, each when placed.
void MarkPointStates(const TMapData& map, TCellStates& states);

/// The map's own states with its points marked.
TCellStates PlainStates(const TMapData& map);

}  // namespace kestrow
