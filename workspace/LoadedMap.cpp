/*
 * Checks that a map read from a file has an allowed width and height and that its cells have that
 * shape, then builds a result grid of the same shape with every cell {0, 0}.
 */
#include "LoadedMap.h"

#include <stdexcept>
#include <utility>

namespace kestrow {

TLoadedMap PrepareLoadedMap(TMapData map) {
    const int32_t width = map.Width, height = map.Height;
    if (width < kMinMapSide || width > kMaxGridMapSide || height < kMinMapSide || height > kMaxGridMapSide)
        throw std::invalid_argument("a map read from a file is 8 to 4096 cells wide and high");
    // Height rows, each Width cells long; the loop stops at the first row of another length.
    bool shaped = map.Map.size() == size_t(height);
    for (size_t r = 0; shaped && r < map.Map.size(); ++r) shaped = map.Map[r].size() == size_t(width);
    if (!shaped) throw std::invalid_argument("the map's cells do not have its size");
    TLoadedMap loaded{std::move(map), {}};
    loaded.BlankResult.assign(size_t(height), std::vector<TPoint>(size_t(width), TPoint{0, 0}));
    return loaded;
}

}  // namespace kestrow
