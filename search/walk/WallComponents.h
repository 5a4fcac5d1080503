#pragma once
// Answers "does the box cut the man off from the far side of it" for a man next to the box, in
// constant time, from the groups of walls that touch corner to corner. The man walks from side
// to side (4-connected), so walls block him when they touch at a corner (8-connected), and the
// outside of the grid is one more wall. Two cells next to the box lose every walk between them
// exactly when walls on both ways round the box between them belong to one group: that group
// and the box then close a ring with one of the two cells inside.
//
// Labelling the walls costs a pass over the walls alone; the depth-first regions of
// ManWalkRegions cost a pass over every open cell, and stay for a man anywhere on the map.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrow {

class WallComponents {
public:
    /// The closed cells: those whose byte in `cells` has no bit of `openBits` set.
    WallComponents(const std::vector<uint8_t>& cells, uint8_t openBits, int32_t width, int32_t height);

    /// For open cells `from` and `to` that each share a side with the open cell `blocked`: true
    /// when every walk from one to the other crosses `blocked`.
    bool BoxCutsApart(int32_t from, int32_t to, int32_t blocked) const;

private:
    static constexpr int32_t kOpenCell = -1;  // label of an open cell
    static constexpr int32_t kOutside = 0;    // label of the outside and the walls touching it

    /// The group of the cell at (row, col), which may lie off the grid.
    int32_t LabelAt(int32_t row, int32_t col) const;

    int32_t width_;
    int32_t height_;
    std::vector<int32_t> labels_;  // per cell: kOpenCell, or its group (1 up, or kOutside)
};

}  // namespace kestrow
