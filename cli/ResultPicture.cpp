#include "ResultPicture.h"

#include "CellColours.h"
#include "CellDisplay.h"
#include "CellMask.h"
#include "MapPicture.h"

namespace kestrow::cli {

void WriteResultPicture(const std::string& fileName, const TMapData& map, const TSearchedMap* found, int32_t cellSize) {
    TCellDisplay display;
    display.ShowMap(map);
    if (found) display.ShowResult(map, *found);
    // A level's goals are marked over their cells, as the window draws them.
    const TCellMask goals(map.Width, map.Height, map.Level.Goals);
    SaveMapPicture(
        fileName, map.Width, map.Height,
        [&](int32_t row, int32_t col) {
            return display.State(map, row, col) | (goals[{row, col}] ? kGoalMarked : 0);
        },
        cellSize);
}

}  // namespace kestrow::cli
