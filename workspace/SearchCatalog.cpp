/*
 * Holds two fixed tables of searches and the lookups over them. kCatalog lists the move and push
 * searches in the window's order, and kGridCatalog lists the grid searches. The adapters give each
 * engine function the TSearchFunction shape. SearchAt counts through kCatalog by kind, and
 * ListedSearchAt carries on into kGridCatalog past its move entries. FindSearch matches
 * command-line names across both tables.
 */
#include "SearchCatalog.h"

#include <algorithm>
#include <iterator>

#include "MapPreparation.h"

namespace kestrow {

namespace {

// Adapts a two-argument engine search to TSearchFunction; the push mode is dropped.
template <bool (*Search)(const TMapData&, TSearchedMap&)>
bool MoveSearch(const TMapData& map, TSearchedMap& result, bool) {
    return Search(map, result);
}

// Always runs with default-constructed TGridSearchOptions, whatever the caller chose.
template <TGridAlgorithm Algorithm>
bool GridMoveSearch(const TMapData& map, TSearchedMap& result, bool) {
    return GridSearch(Algorithm, map, result, TGridSearchOptions{});
}

// The prepared search under the benchmarks' rule. Without a preparation at hand it takes the
// last map's, prepared again only when the map has changed.
bool PreparedSearch(const TPreparedGrid& grid, const TMapData& map, TSearchedMap& result) {
    return PreparedGridSearch(grid, map.SokoPos, map.TargetPos, result);
}

// A null preparation, as when the preparation was stopped, makes the search report no path.
bool PrepareAndSearch(const TMapData& map, TSearchedMap& result, bool) {
    const std::shared_ptr<const TMapPreparation> preparation = LastMapPreparation(map);
    return preparation && PreparedSearch(*preparation->Grid, map, result);
}

// Within each kind, the order here is the index that SearchAt and the window's lists use.
constexpr TSearchEntry kCatalog[] = {
    {"MoveSearchBFS4", "(4 Dir) Breadth-First Search", "bfs4", TSearchKind::Move, MoveSearch<MoveSearchBFS4>, false, std::nullopt},
    {"MoveSearchAStar4", "(4 Dir) A* H=dx+dy", "astar4", TSearchKind::Move, MoveSearch<MoveSearchAStar4>, false, std::nullopt},
    {"MoveSearchBFS8", "(8 Dir) Breadth-First Search", "bfs8", TSearchKind::Move, MoveSearch<MoveSearchBFS8>, false, std::nullopt},
    {"PushSearchBFS", "Breadth-First Search", "push-bfs", TSearchKind::Push, PushSearchBFS, false, std::nullopt},
    {"PushSearchAStar", "A* H=dx+dy", "push-astar", TSearchKind::Push, PushSearchAStar, false, std::nullopt},
};

// A grid search under the benchmarks' rule; whether it is exact there is the engine's answer.
template <TGridAlgorithm Algorithm>
TSearchEntry GridEntry(std::string_view name, std::string_view caption, std::string_view cliName) {
    // ExactOnGrid is the engine's answer under the default options, the same options
    // GridMoveSearch runs with.
    return {name, caption, cliName, TSearchKind::Move, GridMoveSearch<Algorithm>,
            GridSearchIsExact(Algorithm, TGridSearchOptions{}), Algorithm};
}

// Not constexpr: each GridEntry calls GridSearchIsExact, so this table is built when the program
// starts.
const TSearchEntry kGridCatalog[] = {
    GridEntry<TGridAlgorithm::BFS>("GridSearchBFS", "Grid: Breadth-First", "bfs"),
    GridEntry<TGridAlgorithm::Dijkstra>("GridSearchDijkstra", "Grid: Dijkstra", "dijkstra"),
    GridEntry<TGridAlgorithm::AStar>("GridSearchAStar", "Grid: A*", "astar"),
    GridEntry<TGridAlgorithm::Greedy>("GridSearchGreedy", "Grid: Greedy Best-First", "greedy"),
    GridEntry<TGridAlgorithm::BidirectionalBFS>("GridSearchBidirectionalBFS", "Grid: Bidirectional BFS", "bibfs"),
    GridEntry<TGridAlgorithm::BidirectionalAStar>("GridSearchBidirectionalAStar", "Grid: Bidirectional A*", "biastar"),
    GridEntry<TGridAlgorithm::JumpPoint>("GridSearchJumpPoint", "Grid: Jump Point Search", "jps"),
    // Exact: a subgoal graph with a contraction hierarchy over it, checked against Dijkstra. It
    // marks only the path's cells, as its caption says.
    {"PreparedGridSearch", "Grid: Prepared (path only)", "prepared", TSearchKind::Move,
     PrepareAndSearch, true, std::nullopt, PreparedSearch, true},
};

}  // namespace

std::span<const TSearchEntry> SearchCatalog() { return kCatalog; }

const TSearchEntry* SearchAt(TSearchKind kind, int index) {
    for (const TSearchEntry& entry : kCatalog)
        if (entry.Kind == kind && index-- == 0) return &entry;
    return nullptr;
}

std::span<const TSearchEntry> GridSearchCatalog() { return kGridCatalog; }

const TSearchEntry* ListedSearchAt(TSearchKind kind, int index) {
    if (const TSearchEntry* entry = SearchAt(kind, index)) return entry;
    if (kind != TSearchKind::Move || index < 0) return nullptr;
    // SearchAt has already answered any index below the move count, so the subtraction cannot
    // wrap. With three move entries, index 3 is kGridCatalog[0] ("bfs"), index 10 the prepared
    // search, and index 11 nullptr.
    const auto listed = size_t(index) - size_t(std::count_if(std::begin(kCatalog), std::end(kCatalog),
                                                             [kind](const TSearchEntry& e) { return e.Kind == kind; }));
    return listed < std::size(kGridCatalog) ? &kGridCatalog[listed] : nullptr;
}

TGridOptionsTaken GridOptionsTaken(const TSearchEntry& search) {
    if (!search.Grid) return {};
    // The fields are Neighbourhood, Estimate, Weight.
    switch (*search.Grid) {
        case TGridAlgorithm::AStar:
        case TGridAlgorithm::BidirectionalAStar:
            return {true, true, true};
        case TGridAlgorithm::Greedy:  // it orders by the estimate alone, so a weight changes nothing
            return {true, true, false};
        case TGridAlgorithm::JumpPoint:  // its own rule, cost and estimate
            return {};
        // Breadth-first, Dijkstra and bidirectional BFS read the neighbourhood alone.
        default:
            return {true, false, false};
    }
}

const TSearchEntry* FindSearch(std::string_view cliName) {
    // kCatalog is searched first, so a name present in both tables resolves to its entry.
    for (const auto table : {SearchCatalog(), GridSearchCatalog()})
        for (const TSearchEntry& entry : table)
            if (entry.CliName == cliName) return &entry;
    return nullptr;
}

std::string_view ModeName(bool movesFirst) { return movesFirst ? "BM" : "BP"; }

// For example, push-astar with movesFirst gives "push-astar/BM" or "A* H=dx+dy (BM)"; a move
// search's label never carries a mode.
std::string SearchLabel(const TSearchEntry& search, bool movesFirst, TSearchNaming naming) {
    if (naming == TSearchNaming::CliName) {
        std::string label(search.CliName);
        if (search.Kind == TSearchKind::Push) label += "/" + std::string(ModeName(movesFirst));
        return label;
    }
    std::string label(search.Caption);
    if (search.Kind == TSearchKind::Push) label += " (" + std::string(ModeName(movesFirst)) + ")";
    return label;
}

}  // namespace kestrow
