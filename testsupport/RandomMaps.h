#pragma once
// Seeded random maps. Every generator draws from the generator it is given in a fixed order
// (one draw per cell, row by row, for the walls), so a seed always gives the same maps.

#include <cstdint>
#include <random>
#include <vector>

#include "MapRecords.h"

namespace searchtest {

/// Each cell a wall with `percent` % chance, else free: one draw of `rng` per cell, row by row.
void ScatterWalls(TMapData& map, uint32_t percent, std::mt19937& rng);

/// An open width x height map with ScatterWalls from a generator seeded with `seed`.
TMapData RandomWalls(int32_t width, int32_t height, uint32_t percent, uint32_t seed);

/// A perfect maze of one-cell corridors on a side x side map: free cells at odd (row, column),
/// joined by a randomised depth-first walk over them.
TMapData Maze(int32_t side, uint32_t seed);

/// The cells that hold `value`, row by row.
std::vector<TPoint> CellsHolding(const TMapData& map, int32_t value);

}  // namespace searchtest
