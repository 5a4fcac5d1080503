#pragma once
// The order in which to fill the goals, worked out backwards from the solved position (as in
// FESS, Shoham & Schaeffer 2020): every box starts on its goal, and round by round every box that
// pulls can take off the goals while the others stay put is taken off the board. The rounds in
// reverse are the stages of filling the goals without a box shutting another goal off. Goals
// whose boxes can never be pulled out come first.

#include <cstdint>
#include <vector>

#include "SolverLevel.h"

namespace kestrow::solver {

/// The stage of each goal, by goal number: the goals of stage 0 are filled first, and those of
/// one stage in any order among themselves.
std::vector<int32_t> PackingStages(const Level& level);

}  // namespace kestrow::solver
