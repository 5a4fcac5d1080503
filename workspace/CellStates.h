#pragma once
// What each cell of the map shows. The map decides what the searches see; the display states
// decide only how the grid and the pictures draw a cell (TCellDisplay works them out).

#include <cstdint>
#include <vector>

namespace kestrow {

/// A cell's display state; the editing commands show csRoad to csBox, a search result adds the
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

/// The state a map value shows when no mark lies on it.
inline int32_t StateOfMapValue(int32_t value) { return value == 0 ? csWall : csRoad; }

/// One state per cell, [row][column]: a whole map's states at once, for checks that compare them.
using TCellStates = std::vector<std::vector<int32_t>>;

}  // namespace kestrow
