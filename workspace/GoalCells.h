#pragma once
// Which cells hold a level's goal, looked up once per cell drawn: a mask of the map, made again
// only when the map's revision changes.

#include <cstdint>
#include <vector>

#include "MapRecords.h"

namespace kestrow {

class TGoalCells {
public:
    /// Whether the cell holds a goal of `map`, whose revision is `revision`.
    bool At(const TMapData& map, uint64_t revision, int32_t row, int32_t col);

private:
    uint64_t revision_ = 0;
    bool made_ = false;
    int32_t width_ = 0;
    std::vector<uint8_t> mask_;  // empty when the map has no goals
};

}  // namespace kestrow
