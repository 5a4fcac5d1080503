// The estimates, the choice of a grid search by name and which of them are exact.

#include "GraphSearch.h"
#include "GridFrame.h"

double Estimate(TEstimate estimate, int32_t dr, int32_t dc) { return kestrow::EstimateOf(estimate, dr, dc); }

bool EstimateNeverOverrates(const TGridSearchOptions& o) {
    // Four directions: the cheapest way is dr + dc, and every estimate is at most that. Eight:
    // a diagonal covers one row and one column for 1 or the square root of 2; Chebyshev is the
    // unit-cost distance on an open grid, octile the octile-cost one, and Euclidean lies below it.
    if (o.Weight > 1) return false;
    if (o.Neighbourhood == TNeighbourhood::Four) return true;
    switch (o.Estimate) {
        case TEstimate::Chebyshev: return true;
        case TEstimate::Octile:
        case TEstimate::Euclidean: return o.Cost == TStepCost::Octile;
        default: return false;
    }
}

bool GridSearch(TGridAlgorithm algorithm, const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options) {
    switch (algorithm) {
        case TGridAlgorithm::BFS: return GridSearchBFS(map, result, options);
        case TGridAlgorithm::Dijkstra: return GridSearchDijkstra(map, result, options);
        case TGridAlgorithm::AStar: return GridSearchAStar(map, result, options);
        case TGridAlgorithm::Greedy: return GridSearchGreedy(map, result, options);
        case TGridAlgorithm::BidirectionalBFS: return GridSearchBidirectionalBFS(map, result, options);
        case TGridAlgorithm::BidirectionalAStar: return GridSearchBidirectionalAStar(map, result, options);
        case TGridAlgorithm::JumpPoint: return GridSearchJumpPoint(map, result);
    }
    return false;
}

bool GridSearchIsExact(TGridAlgorithm algorithm, const TGridSearchOptions& options) {
    const bool everyMoveCostsOne = options.Neighbourhood == TNeighbourhood::Four || options.Cost == TStepCost::Unit;
    switch (algorithm) {
        case TGridAlgorithm::BFS:
        case TGridAlgorithm::BidirectionalBFS: return everyMoveCostsOne;
        case TGridAlgorithm::Dijkstra:
        case TGridAlgorithm::JumpPoint: return true;
        case TGridAlgorithm::AStar:
        case TGridAlgorithm::BidirectionalAStar: return EstimateNeverOverrates(options);
        case TGridAlgorithm::Greedy: return false;
    }
    return false;
}
