#include "ResultPicture.h"

#include "CellColours.h"
#include "FoundStates.h"
#include "MapPicture.h"

namespace kestrow::cli {

void WriteResultPicture(const std::string& fileName, const TMapData& map, const TSearchedMap* found, int32_t cellSize) {
    TCellStates states = PlainStates(map);
    if (found) MarkFoundStates(map, *found, states);
    // A level's goals are marked over their cells, as the window draws them.
    for (const TPoint goal : map.Level.Goals) states[size_t(goal.X)][size_t(goal.Y)] |= kGoalMarked;
    SaveMapPicture(fileName, map.Width, map.Height,
                   [&states](int32_t row, int32_t col) { return states[size_t(row)][size_t(col)]; }, cellSize);
}

}  // namespace kestrow::cli
