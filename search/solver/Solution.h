#pragma once
// A solution as the search finds it (the pushes) and as LURD text (the man's walks between
// them, each a fewest-moves walk around the boxes, found breadth-first).

#include <cstdint>
#include <string>
#include <vector>

#include "SolverLevel.h"

namespace kestrow::solver {

struct Push {
    int32_t from = 0;  ///< the box's cell before the push
    int32_t dir = 0;
    int32_t run = 1;   ///< pushes the same way in a row
};

/// The pushes played from the level's start, walks and pushes as letters.
std::string LurdText(const Level& level, const std::vector<Push>& pushes);

}  // namespace kestrow::solver
