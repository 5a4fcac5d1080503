#include "ImportedMapSize.h"

#include <algorithm>

#include "MapChecks.h"
#include "MapFile.h"

namespace kestrow {

namespace {
// Only the upper limit counts here; a side of 1 to 7 is checked as the 8 it will become.
int32_t SideToCheck(int32_t side) { return side >= 1 ? std::max(side, kMinMapSide) : side; }
}  // namespace

void CheckImportedSize(int32_t width, int32_t height, int32_t largest) {
    CheckMapSize(SideToCheck(width), SideToCheck(height), largest);
}

void PadToMinimumSize(TMapData& map) {
    const int32_t width = std::max(map.Width, kMinMapSide);
    const int32_t height = std::max(map.Height, kMinMapSide);
    map.Map.resize(size_t(height));
    for (auto& row : map.Map) row.resize(size_t(width), 0);
    map.Width = width;
    map.Height = height;
}

}  // namespace kestrow
