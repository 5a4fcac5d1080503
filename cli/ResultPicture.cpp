#include "ResultPicture.h"

#include "FoundStates.h"
#include "MapPicture.h"

namespace kestrow::cli {

void WriteResultPicture(const std::string& fileName, const TMapData& map, const TSearchedMap* found, int32_t cellSize) {
    TCellStates states = PlainStates(map);
    if (found) MarkFoundStates(map, *found, states);
    SaveMapPicture(fileName, map.Width, map.Height,
                   [&states](int32_t row, int32_t col) { return states[size_t(row)][size_t(col)]; }, cellSize);
}

}  // namespace kestrow::cli
