/*
 * Size, shape and position checks shared by map reading and writing; each failure is an
 * EMapFileError naming the values.
 */
#include "MapChecks.h"

#include <string>

#include "MapFileError.h"
#include "RecordChecks.h"

namespace kestrow {

namespace {
void CheckSide(const char* side, int32_t value, int32_t largest) {
    // Both limits are inclusive: with largest 1000, sides 8 and 1000 pass, while 7 and 1001 throw.
    if (value < kMinMapSide || value > largest)
        throw EMapFileError("Map " + std::string(side) + " " + std::to_string(value) + " is outside the range " +
                            std::to_string(kMinMapSide) + " to " + std::to_string(largest));
}
}  // namespace

void CheckMapSize(int32_t width, int32_t height, int32_t largest) {
    CheckSide("width", width, largest);
    CheckSide("height", height, largest);
}

void CheckMapShape(const TMapData& map) {
    // Extra rows or longer rows are allowed. The check covers only the first Height rows and stops
    // at the first short one.
    bool fits = map.Width >= 0 && map.Height >= 0 && map.Map.size() >= size_t(map.Height);
    for (int32_t r = 0; fits && r < map.Height; ++r) fits = map.Map[size_t(r)].size() >= size_t(map.Width);
    if (!fits)
        throw EMapFileError("The map record does not hold " + std::to_string(map.Height) + " rows of " +
                            std::to_string(map.Width) + " cells");
}

TPoint OnMapOrUnset(TPoint point, int32_t width, int32_t height) {
    return InGrid(point, width, height) ? point : TPoint{-1, -1};
}

}  // namespace kestrow
