#pragma once
// The order in which to fill the goals, worked out backwards from the solved position (as in
// FESS, Shoham & Schaeffer 2020): every box starts on its goal and the boxes are pulled out one
// at a time, each time the box that leaves the goals in the fewest pulls while the others stay
// put; it is then taken off the board. The reverse of that removal order fills the goals without
// a box shutting another goal off. Goals whose boxes can never be pulled out come first.

#include <cstdint>
#include <vector>

#include "SolverLevel.h"

namespace kestrow::solver {

/// The goal numbers in the order to fill them.
std::vector<int32_t> PackingOrder(const Level& level);

/// The fill rank of each goal (its place in PackingOrder), by goal number.
std::vector<int32_t> PackingRanks(const Level& level);

}  // namespace kestrow::solver
