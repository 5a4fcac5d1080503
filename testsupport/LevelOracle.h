#pragma once
// An independent check of the push searches on a level of several boxes: a plain Dijkstra over
// (box cell, man cell) with the other boxes fixed as walls, and small random levels to run it on.

#include <cstdint>

#include "MapRecords.h"
#include "PushBruteForce.h"

namespace leveltest {

/// The least (pushes, moves) in the mode's order over every legal play of the box at BoxPos onto
/// TargetPos; the level's other boxes never move: the plain push search of PushBruteForce.h on
/// the map walled by hand.
using TPushOptimum = pushtest::PushOptimum;
TPushOptimum BruteForcePush(const TMapData& map, bool movesFirst);

/// The map with the other boxes as walls, written here rather than trusted to the code under test.
TMapData WalledByHand(const TMapData& map);

/// A small random level (8 x 8, 15 % walls): the man, the box, the end and 2 to 5 other boxes on
/// distinct free cells.
TMapData RandomLevel(uint32_t seed);

}  // namespace leveltest
