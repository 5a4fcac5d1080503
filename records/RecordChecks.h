#pragma once
// Checks made before anything is indexed, so that a malformed record or a point off the grid
// gives false (a search) or an error (a map file) instead of a read outside the arrays; and the
// one test of whether a point is placed or on the map, for every layer.

#include <cstddef>
#include <cstdint>

#include "MapRecords.h"

namespace kestrow {

/// A point is placed when both its coordinates are 0 or more; (-1, -1) is a point not placed.
inline bool IsPlaced(TPoint p) { return p.X >= 0 && p.Y >= 0; }

/// The point lies on a grid of `width` columns and `height` rows.
inline bool InGrid(TPoint p, int32_t width, int32_t height) { return IsPlaced(p) && p.X < height && p.Y < width; }

/// The point lies on the map's grid.
inline bool OnMap(TPoint p, const TMapData& map) { return InGrid(p, map.Width, map.Height); }

/// Map holds Height rows of Width values and Cells at least as much.
inline bool RecordsHaveShape(const TMapData& map, const TSearchedMap& result) {
    const int32_t w = map.Width, h = map.Height;
    if (w <= 0 || h <= 0 || int64_t(w) * h > INT32_MAX / 2) return false;
    if (map.Map.size() < size_t(h) || result.Cells.size() < size_t(h)) return false;
    for (int32_t r = 0; r < h; ++r)
        if (map.Map[r].size() < size_t(w) || result.Cells[r].size() < size_t(w)) return false;
    return true;
}

}  // namespace kestrow
