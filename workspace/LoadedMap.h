#pragma once
// A map read from a file, made ready on a worker thread to take the workspace's place: the
// checked record and a blank result grid of its size. Both are built where time does not
// matter, so that the window's thread only moves them in.

#include <cstdint>
#include <vector>

#include "MapRecords.h"

namespace kestrow {

struct TLoadedMap {
    TMapData Map;
    /// Height rows of Width unmarked cells, for the workspace's result.
    std::vector<std::vector<TPoint>> BlankResult;
};

/// Checks `map` and builds its blank result grid. Throws std::invalid_argument for a record
/// without its shape or a size outside 8 to kMaxGridMapSide.
TLoadedMap PrepareLoadedMap(TMapData map);

}  // namespace kestrow
