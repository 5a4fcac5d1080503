#pragma once
// Playing a solution in LURD text on a level with every box: lower-case letters walk the man one
// cell, upper-case letters push the box before him one cell on.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "MapRecords.h"

namespace kestrow {

/// What a replay found.
struct TLurdReplay {
    bool Legal = true;
    int32_t IllegalStep = 0;  ///< when not Legal: the first illegal step, from 1 (letters only)
    std::string Why;          ///< when not Legal: why that step cannot be made
    int32_t Moves = 0;        ///< the legal steps, pushes included
    int32_t Pushes = 0;
    bool Solved = false;      ///< after the legal steps every box stands on a goal
    TPoint Man{-1, -1};       ///< where the man and the boxes stand after the legal steps
    std::vector<TPoint> Boxes;
};

/// Plays `lurd` from the level as it stands: the man at SokoPos, the boxes at BoxPos and the
/// level's other boxes. Walls (map value 0) and the grid's edge stop the man and a box; a walk
/// never enters a box, a push moves exactly one box onto a free cell. Spaces and line ends are
/// skipped; any other character is an illegal step, which Why shows as \xNN when it is not
/// printable ASCII. The goals are the level's, or the end point
/// on a map without any. Stops at the first illegal step. Without `checkSolved` Solved stays
/// false: a pass over every box that a step played by hand leaves to LevelSolved.
TLurdReplay ReplayLurd(const TMapData& level, std::string_view lurd, bool checkSolved = true);

}  // namespace kestrow
