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

/// A single-cell wall every third cell of every third row on an open width x height map: the
/// most subgoals a map can have, and on four directions most direct edges tied with a way round.
TMapData Lattice(int32_t width, int32_t height);

/// A perfect maze of one-cell corridors on a side x side map: free cells at odd (row, column),
/// joined by a randomised depth-first walk over them.
TMapData Maze(int32_t side, uint32_t seed);

/// Square rooms of `room` cells a side behind walls one cell thick, on a side x side map; each
/// wall between two rooms has a door of one to `room` / 4 + 1 cells with a chance of 3 in 4.
TMapData Rooms(int32_t side, int32_t room, uint32_t seed);

/// An open arena: a wall round the edge and `blocks` walled rectangles of 2 to side / 12 cells a
/// side scattered inside.
TMapData Arena(int32_t side, int32_t blocks, uint32_t seed);

/// The cells that hold `value`, row by row.
std::vector<TPoint> CellsHolding(const TMapData& map, int32_t value);

}  // namespace searchtest
