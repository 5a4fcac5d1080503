#pragma once
// The maps and problems the grid searches are timed on: four 512 x 512 maps (rooms, an open
// arena, a maze, 20 % random walls), each with a fixed set of start and goal pairs that a path
// joins under eight directions without corner cutting, and each pair's cheapest octile cost.
// Written out as grid benchmark files, the same problems time other libraries.

#include <string>
#include <vector>

#include "MapRecords.h"

namespace gridbench {

struct TProblem {
    TPoint start;
    TPoint goal;
    double optimum = 0;
};

struct TProblemSet {
    std::string name;
    TMapData map;  // no points placed
    std::vector<TProblem> problems;
};

/// Built once, the same on every run.
const std::vector<TProblemSet>& ProblemSets();

/// Writes NAME.map (type octile) and NAME.map.scen for every set into `folder`; false when a
/// file cannot be written.
bool WriteProblemSets(const std::string& folder);

}  // namespace gridbench
