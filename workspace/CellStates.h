#pragma once
// What each cell of the map shows. The map decides what the searches see; the display states
// decide only how the grid draws a cell.

#include <cstdint>
#include <vector>

/// A cell's display state; the editing commands set csRoad to csBox, a search result adds the
/// states from csPath on.
enum TCellState : int32_t {
    csRoad = 0,
    csWall = 1,
    csEnd = 2,
    csStart = 3,
    csBox = 4,
    csPath = 5,
    csSearched = 6,
    csPathAgain = 7,
    // 8 and 9 show a path played back (ResultOverlay.h).
    csOtherBox = 10,  ///< a box of the level other than the one pushed
};

/// One state per cell, [row][column].
using TCellStates = std::vector<std::vector<int32_t>>;
