// Every search on arbitrary small maps and placements (any digit 0 to 9, points anywhere:
// off the grid, on walls, on each other): no crash, no hang, a path found replays legally, and
// the two push searches agree on the answer and on the (pushes, moves) pair in each mode. The
// grid searches, under options from the input, find a path exactly when Dijkstra's algorithm
// does, one that replays under their rule, and the exact ones at Dijkstra's cost.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "GraphSearch.h"
#include "GridReference.h"
#include "PathReplay.h"

namespace {

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

TPoint PointFrom(Bytes& in, int32_t width, int32_t height) {
    const uint8_t kind = in.Next();
    if (kind % 16 == 0) return {-1, -1};
    if (kind % 16 == 1) return {int32_t(in.Next() % (height + 3)) - 1, int32_t(in.Next() % (width + 3)) - 1};
    return {int32_t(in.Next() % height), int32_t(in.Next() % width)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    TMapData map;
    map.Width = 1 + in.Next() % 12;
    map.Height = 1 + in.Next() % 12;
    map.Map.assign(map.Height, std::vector<int32_t>(map.Width, 1));
    for (auto& row : map.Map)
        for (auto& v : row) {
            const uint8_t b = in.Next();
            v = b < 160 ? 1 : b < 230 ? 0 : b % 10;
        }
    map.SokoPos = PointFrom(in, map.Width, map.Height);
    map.BoxPos = PointFrom(in, map.Width, map.Height);
    map.TargetPos = PointFrom(in, map.Width, map.Height);

    using MoveSearch = bool (*)(const TMapData&, TSearchedMap&);
    for (MoveSearch search : {MoveSearchBFS4, MoveSearchAStar4, MoveSearchBFS8}) {
        TSearchedMap result;
        result.Cells.assign(map.Height, std::vector<TPoint>(map.Width));
        if (search(map, result)) {
            const searchtest::TReplay replay = searchtest::ReplayMovePath(map, result.PathText);
            if (!replay.problem.empty() || size_t(replay.moves) != result.Path.size()) std::abort();
        }
    }
    for (bool movesFirst : {false, true}) {
        TSearchedMap bfs, astar;
        bfs.Cells.assign(map.Height, std::vector<TPoint>(map.Width));
        astar.Cells = bfs.Cells;
        const bool foundBfs = PushSearchBFS(map, bfs, movesFirst), foundAStar = PushSearchAStar(map, astar, movesFirst);
        if (foundBfs != foundAStar) std::abort();
        if (!foundBfs) continue;
        if (bfs.Steps != astar.Steps || bfs.PathText.size() != astar.PathText.size()) std::abort();
        for (const TSearchedMap* result : {&bfs, &astar}) {
            const searchtest::TReplay replay = searchtest::ReplayPushPath(map, result->PathText);
            if (!replay.problem.empty() || replay.pushes != result->Steps) std::abort();
        }
    }

    TGridSearchOptions options;
    options.Neighbourhood = TNeighbourhood(in.Next() % 3);
    options.Cost = TStepCost(in.Next() % 2);
    options.Estimate = TEstimate(in.Next() % 4);
    options.Weight = in.Next() % 4 * 0.75;
    // Jump Point Search has its own rule, the default options'.
    TSearchedMap dijkstra, dijkstraDefault;
    dijkstra.Cells.assign(map.Height, std::vector<TPoint>(map.Width));
    dijkstraDefault.Cells = dijkstra.Cells;
    const bool foundByRule = GridSearchDijkstra(map, dijkstra, options);
    const bool foundByDefault = GridSearchDijkstra(map, dijkstraDefault, {});
    for (TGridAlgorithm algorithm : {TGridAlgorithm::BFS, TGridAlgorithm::AStar, TGridAlgorithm::Greedy,
                                     TGridAlgorithm::BidirectionalBFS, TGridAlgorithm::BidirectionalAStar,
                                     TGridAlgorithm::JumpPoint}) {
        const bool own = algorithm == TGridAlgorithm::JumpPoint;
        const TGridSearchOptions rule = own ? TGridSearchOptions{} : options;
        const TSearchedMap& best = own ? dijkstraDefault : dijkstra;
        TSearchedMap result;
        result.Cells = dijkstra.Cells;
        const bool found = GridSearch(algorithm, map, result, rule);
        if (found != (own ? foundByDefault : foundByRule)) std::abort();
        if (!found) continue;
        const searchtest::TGridReplay replay = searchtest::ReplayGridPath(map, result.PathText, rule);
        if (!replay.problem.empty() || std::abs(replay.cost - result.Cost) > 1e-9 * (1 + result.Cost)) std::abort();
        if (GridSearchIsExact(algorithm, rule) && std::abs(result.Cost - best.Cost) > 1e-9 * (1 + best.Cost)) std::abort();
    }
    return 0;
}
