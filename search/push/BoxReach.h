#pragma once
// Where the box could still reach the end point if the man could stand on any open cell: a
// breadth-first search backwards from the end point (reverse reachability), one push at a time. The real searches
// need a man who can walk to the cell behind the box, so a box on a cell outside this set
// never reaches the end point; a box that starts outside it has no push path at all.

#include <cstdint>
#include <vector>

#include "ManWalk.h"
#include "ProgressReports.h"

namespace kestrow {

class BoxReach {
public:
    /// The walls from `walks`; the man's start cell counts as a place he can stand, whatever lies
    /// under it. Cells are flat indices of a width x height map. Stops early, with fewer cells
    /// marked, when `progress` asks the search to stop.
    BoxReach(const ManWalks& walks, int32_t width, int32_t height, int32_t manStart, int32_t end,
             ProgressReports& progress);

    /// True when pushes could bring a box on `cell` to the end point (the end point included).
    bool CanReachEnd(int32_t cell) const { return reaches_[cell] != 0; }

private:
    std::vector<uint8_t> reaches_;  // a byte a cell: set and read without masking bits
};

}  // namespace kestrow
