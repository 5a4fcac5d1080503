#pragma once
// The search engine: the three move searches and the two push searches over the shared
// records. Plain functions over plain records; no state survives a call.

#include "MapRecords.h"

/// Fewest moves from SokoPos to TargetPos, four directions, breadth-first.
/// Cells: (distance, step offset) per cell. False when there is no path or the record is malformed.
bool MoveSearchBFS4(const TMapData& map, TSearchedMap& result);

/// Fewest moves, four directions, A* with the estimate dx + dy. SearchedNodes: nodes made.
bool MoveSearchAStar4(const TMapData& map, TSearchedMap& result);

/// Fewest moves, eight directions (a diagonal counts one), breadth-first.
bool MoveSearchBFS8(const TMapData& map, TSearchedMap& result);

/// Pushes the box onto TargetPos, breadth-first over push states. MovesFirst false: fewest
/// pushes, then fewest moves (BP); true: fewest moves, then fewest pushes (BM).
bool PushSearchBFS(const TMapData& map, TSearchedMap& result, bool MovesFirst);

/// The same problem as PushSearchBFS, states taken up in the order of an estimate.
bool PushSearchAStar(const TMapData& map, TSearchedMap& result, bool MovesFirst);
