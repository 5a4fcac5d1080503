#pragma once
// The search engine: the three move searches and the two push searches over the shared
// records, and the grid searches with a choice of neighbourhood, cost and estimate. Plain
// functions over plain records; no state survives a call, but for the prepared map of the
// prepared search, a value the caller keeps.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "MapRecords.h"

namespace kestrow {
class SubgoalGraph;
}

/// Fewest moves from SokoPos to TargetPos, four directions, breadth-first.
/// Cells: (distance, step offset) per cell. False when there is no path or the record is malformed.
bool MoveSearchBFS4(const TMapData& map, TSearchedMap& result);

/// Fewest moves, four directions, A* with the estimate dx + dy. SearchedNodes: nodes made.
bool MoveSearchAStar4(const TMapData& map, TSearchedMap& result);

/// Fewest moves, eight directions (a diagonal counts one), breadth-first.
bool MoveSearchBFS8(const TMapData& map, TSearchedMap& result);

/// Pushes the box onto TargetPos, breadth-first over push states. MovesFirst false: fewest
/// pushes, then fewest moves (BP); true: fewest moves, then fewest pushes (BM). Steps and Cost:
/// the pushes of the path found, as a move search's are its moves.
bool PushSearchBFS(const TMapData& map, TSearchedMap& result, bool MovesFirst);

/// The same problem as PushSearchBFS, states taken up in the order of an estimate.
bool PushSearchAStar(const TMapData& map, TSearchedMap& result, bool MovesFirst);

/// States a search takes up between two reports to a progress hook.
inline constexpr int64_t kProgressStates = 64 * 1024;
/// States a search takes up between two looks at a stop flag.
inline constexpr int64_t kStopCheckStates = 4 * 1024;

/// A progress hook, called on the searching thread with the number of states the running search
/// has taken up so far (cells for a move search, push states for a push search): when the search
/// starts, after every kProgressStates states, and between the long steps of its setup. Returning
/// false stops the search.
using TSearchProgress = std::function<bool(int64_t statesTakenUp)>;

/// Puts a progress hook and a stop flag in place for every search the constructing thread runs
/// until the scope ends; the search functions keep their signatures. Scopes nest: the innermost
/// counts. Without a scope a search runs as it always did, at no cost.
///
/// A search stops when its hook returns false, or when the stop flag is found set: the flag is
/// read every kStopCheckStates states and inside the long loops of a search's setup, so a stop
/// takes effect within a few milliseconds on the largest map. A stopped search releases what it
/// made and returns false, as if it had found no path; its result record may then hold anything
/// (run a search that may be stopped on a record that can be thrown away). It tells the hook
/// nothing more. A scope lives on the stack of the thread that searches.
///
/// Every search of the engine reads the scope through ProgressReports (search/src): made when
/// the search starts, asked KeepGoing(states taken up so far) before each state; a search added
/// later does the same.
class TSearchProgressScope {
public:
    /// An empty `progress` is never called. `stop`, when given, must outlive the scope; another
    /// thread may set it at any time.
    explicit TSearchProgressScope(TSearchProgress progress, const std::atomic<bool>* stop = nullptr);
    ~TSearchProgressScope();
    TSearchProgressScope(const TSearchProgressScope&) = delete;
    TSearchProgressScope& operator=(const TSearchProgressScope&) = delete;

    /// The innermost scope of this thread, or nullptr.
    static const TSearchProgressScope* Current();
    /// Tells the hook; true when the search may go on.
    bool Report(int64_t statesTakenUp) const { return !progress_ || progress_(statesTakenUp); }
    /// True once the stop flag is set.
    bool StopRequested() const { return stop_ && stop_->load(std::memory_order_relaxed); }

private:
    TSearchProgress progress_;
    const std::atomic<bool>* stop_;
    const TSearchProgressScope* outer_;
};

// ---- The grid searches ----------------------------------------------------------------------
//
// The man walks from SokoPos to TargetPos; a cell of value 0 and the box's cell are blocked,
// every other value is a free cell, and the start counts as free whatever lies under it.
//
// What they leave, beside the move searches' contract:
// - true: Path (end first, the start left out), PathText ("l" "u" "r" "d", the diagonals "(0)"
//   up-left, "(1)" up-right, "(2)" down-left, "(3)" down-right), Steps = moves, Cost = the sum
//   of the moves' costs, SearchedNodes = cells expanded (taken up and their moves tried; for
//   Jump Point Search the jump points), and Cells for the whole map:
//     (-1, 0)  a wall or the box;
//     (0, 0)   a free cell the search never reached, and the start;
//     (d, o)   a reached cell: d is its cost from the start along the way the search kept,
//              rounded up (so d >= 1), o the flat-index offset of the move that reached it.
//   A spread cut at distance d therefore shows every cell the search reached within cost d.
//   Which cells count as reached: the breadth-first, Dijkstra, A* and greedy searches, every
//   cell they put on their open list; the bidirectional searches, the cells either side put on
//   its list, with d and o counted from the end point for those only the backward side reached;
//   Jump Point Search, the jump points it put on its list. Every search marks its path's cells
//   with their cost along the path.
//   For an exact search d is exact on the cells it expanded and on the path; elsewhere it is
//   the best cost the search had found when it stopped.
// - the start on the end point: true with the empty path: Path and PathText empty, Steps 0,
//   Cost 0, SearchedNodes 0; Cells untouched.
// - false: no path, the end point blocked, a malformed record, a point off the grid, options
//   outside their bounds or a stop through TSearchProgressScope. PathText empty, Steps 0,
//   Cost 0, SearchedNodes the cells expanded; Cells and Path untouched. The states a grid
//   search reports to a progress hook are the cells it has expanded.
// Working memory: 10 bytes a cell for each side of the search (a byte of marks, a cost), a
// byte a cell for the grid, and 16 bytes an open-list entry, of which a cell gets at most one
// for each of its neighbours: at worst about 150 MB on a 1000 x 1000 map.

/// The moves from a cell.
enum class TNeighbourhood : uint8_t {
    Four,              ///< left, up, right, down
    Eight,             ///< and the diagonals, each only when both cells beside it are free
    EightOneSideFree,  ///< and the diagonals, each when at least one cell beside it is free
};

/// What a move costs: straight moves 1; a diagonal 1 (Unit) or the square root of 2 (Octile).
enum class TStepCost : uint8_t { Unit, Octile };

/// A*'s estimate of the cost left, from the row and column differences dr and dc to the goal.
enum class TEstimate : uint8_t {
    Manhattan,  ///< dr + dc
    Octile,     ///< max(dr, dc) + (sqrt(2) - 1) min(dr, dc)
    Euclidean,  ///< sqrt(dr^2 + dc^2)
    Chebyshev,  ///< max(dr, dc)
};

/// The choices the grid searches take; each search says which it reads.
struct TGridSearchOptions {
    TNeighbourhood Neighbourhood = TNeighbourhood::Eight;
    TStepCost Cost = TStepCost::Octile;
    TEstimate Estimate = TEstimate::Octile;
    /// The estimate's factor, f = g + Weight h; from 0 to kMaxEstimateWeight. Up to 1 with an
    /// estimate that never overrates (EstimateNeverOverrates) the search stays exact.
    double Weight = 1;
};

inline constexpr double kMaxEstimateWeight = 1000;

/// The value of an estimate for the row and column differences dr, dc >= 0, before any weight.
double Estimate(TEstimate estimate, int32_t dr, int32_t dc);

/// True when the estimate is at most the cheapest cost on an open grid under the
/// neighbourhood and cost of `options` (so it never overrates a walled one either).
bool EstimateNeverOverrates(const TGridSearchOptions& options);

/// Fewest moves under the neighbourhood, breadth-first; reads Neighbourhood and Cost (for the
/// path's Cost). Exact when every move costs one (four directions or unit cost).
bool GridSearchBFS(const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options);

/// Cheapest path by Dijkstra's algorithm; reads Neighbourhood and Cost. Exact.
bool GridSearchDijkstra(const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options);

/// A* with f = g + Weight h, ties to the larger g; reads every option. Exact when Weight <= 1
/// and the estimate never overrates; otherwise "not exact".
bool GridSearchAStar(const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options);

/// Greedy best-first: the cell of least estimate first; reads Neighbourhood, Cost and Estimate.
/// Not exact.
bool GridSearchGreedy(const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options);

/// Breadth-first from both ends at once, a whole layer of the smaller front at a time, until
/// the fronts meet; reads Neighbourhood and Cost. Exact as GridSearchBFS is.
bool GridSearchBidirectionalBFS(const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options);

/// A* from both ends at once (the forward side estimates to the end point, the backward side to
/// the start), the side with the shorter open list first, until the larger of the two sides'
/// least f reaches the best meeting found; reads every option. Exact as GridSearchAStar is.
bool GridSearchBidirectionalAStar(const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options);

/// Jump Point Search on eight directions without corner cutting, octile cost, octile estimate:
/// A* over the cells where a straight or diagonal run must turn. Exact.
bool GridSearchJumpPoint(const TMapData& map, TSearchedMap& result);

/// The grid searches, for a caller that chooses one from a list.
enum class TGridAlgorithm : uint8_t { BFS, Dijkstra, AStar, Greedy, BidirectionalBFS, BidirectionalAStar, JumpPoint };

/// Runs `algorithm` (Jump Point Search ignores the options).
bool GridSearch(TGridAlgorithm algorithm, const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options);

/// True when `algorithm` under `options` always finds a cheapest path; the others are
/// "not exact".
bool GridSearchIsExact(TGridAlgorithm algorithm, const TGridSearchOptions& options);

// ---- The prepared search ----------------------------------------------------------------------
//
// For many searches on one map: the map is prepared once into a simple subgoal graph (Uras,
// Koenig and Hernández) with a contraction hierarchy over it (Geisberger and others), and each
// search joins its two points to the graph and searches the hierarchy. The preparation marks
// the free cells at the walls' convex corners (the "subgoals": a shortest path, pulled taut,
// turns only there) and joins each subgoal to those it reaches along a diagonal-first
// straight-line path with no subgoal between. It then takes the subgoals out ("contracts"
// them) one by one, least important first (the shortcuts a subgoal would add less the edges it
// removes, a witness of at most two edges sparing a shortcut), each leaving shortcuts between
// its neighbours; subgoals whose list of neighbours has grown past ten stay as the core (less
// its edges no cheaper than a way through a third core subgoal), and sixteen landmarks near
// the map's corners and the middles and quarters of its sides get their distances to every
// core subgoal. A search first tries the straight-line paths between its two points; else
// it joins each point to the subgoals it reaches the same way, costs the end's side up the
// hierarchy with Dijkstra's algorithm, and runs A* from the start's side up the hierarchy and
// across the core to a subgoal the end's side costed, its estimate the octile (or Manhattan)
// distance and, in the core, the landmarks' bound where that is larger (ALT). Exact on both
// rules it takes:
//   Four   four directions, every move costs 1;
//   Eight  eight directions, a diagonal only when both cells beside it are free, costing the
//          square root of 2.

/// The map, prepared. A value: built whole or not at all, never changed afterwards, cheap to
/// copy (copies share the preparation) and safe to search from many threads at once.
class TPreparedGrid {
public:
    /// Prepares the walls of `map`: a cell of value 0, and the box's cell when it is placed on
    /// the map, are blocked; the man and the end point are not read. Nothing when the map is
    /// malformed, a side lies outside 1..kMaxGridMapSide (4096), or `neighbourhood` is not Four
    /// or Eight;
    /// nothing too when the TSearchProgressScope in place asks it to stop (the subgoals it has
    /// measured are the states it reports).
    static std::optional<TPreparedGrid> Prepare(const TMapData& map, TNeighbourhood neighbourhood);

    int32_t Width() const;
    int32_t Height() const;
    TNeighbourhood Neighbourhood() const { return neighbourhood_; }
    /// The graph's size: its subgoals, those left in the hierarchy's core, and its edges
    /// (shortcuts included).
    int32_t Subgoals() const;
    int32_t CoreSubgoals() const;
    int64_t Edges() const;
    /// The bytes the preparation holds (12 bytes per edge, 13 per cell, 16 per subgoal and 64
    /// more per core subgoal). A
    /// thread that searches keeps besides a scratch of 32 bytes and a bit per subgoal, reused
    /// from search to search.
    size_t MemoryBytes() const;

private:
    friend bool PreparedGridSearch(const TPreparedGrid&, TPoint, TPoint, TSearchedMap&);
    TPreparedGrid(std::shared_ptr<const kestrow::SubgoalGraph> graph, TNeighbourhood neighbourhood)
        : graph_(std::move(graph)), neighbourhood_(neighbourhood) {}
    std::shared_ptr<const kestrow::SubgoalGraph> graph_;
    TNeighbourhood neighbourhood_;
};

/// The cheapest path from `start` to `end` on the prepared map, under its rule. The result
/// record's contract of the grid searches, with these differences:
/// - Cells: only the path's cells are marked, (d, o) as the grid searches mark them (d the cost
///   from the start rounded up, o the offset of the move into the cell); every other pair is
///   left as it was, the start's too. Cells needs the map's shape (Height rows of Width pairs).
/// - SearchedNodes: the subgoals both sides expanded (0 when a straight-line path joins the
///   points).
/// - A start on a blocked cell gives false, as an end on one does: the preparation knows only
///   the map's own free cells.
bool PreparedGridSearch(const TPreparedGrid& grid, TPoint start, TPoint end, TSearchedMap& result);

// ---- The level solver -------------------------------------------------------------------------
// Every box of a level onto a goal: SolveLevel, its options and its result.
#include "LevelSolver.h"
