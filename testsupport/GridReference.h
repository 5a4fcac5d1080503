#pragma once
// The grid searches' rules written out plainly, as the oracle of their tests: Dijkstra's
// algorithm over the graph of free cells with a priority queue, and a replay of a path text
// that checks every diagonal against the cells beside it. Free: a map value other than 0, not
// the box; the start counts as free whatever lies under it.

#include <cstdint>
#include <string>
#include <vector>

#include "GraphSearch.h"

namespace searchtest {

/// The cheapest cost from SokoPos to every cell under the neighbourhood and cost of `rule`
/// (its estimate and weight are not read), row by row; -1 where no path leads.
std::vector<double> ReferenceCosts(const TMapData& map, const TGridSearchOptions& rule);

/// The cheapest cost from SokoPos to TargetPos; -1 when there is none.
double ReferenceCost(const TMapData& map, const TGridSearchOptions& rule);

/// Empty `problem` when every move of the path text is legal under `rule` and the walk ends on
/// TargetPos; `cost` adds up the moves' costs.
struct TGridReplay {
    std::string problem;
    std::vector<TPoint> cells;  // the man's cell after each move
    double cost = 0;
};
TGridReplay ReplayGridPath(const TMapData& map, const std::string& pathText, const TGridSearchOptions& rule);

}  // namespace searchtest
