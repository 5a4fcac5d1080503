#pragma once
// The search engine: the three move searches and the two push searches over the shared
// records. Plain functions over plain records; no state survives a call.

#include <atomic>
#include <cstdint>
#include <functional>

#include "MapRecords.h"

/// Fewest moves from SokoPos to TargetPos, four directions, breadth-first.
/// Cells: (distance, step offset) per cell. False when there is no path or the record is malformed.
bool MoveSearchBFS4(const TMapData& map, TSearchedMap& result);

/// Fewest moves, four directions, A* with the estimate dx + dy. SearchedNodes: nodes made.
bool MoveSearchAStar4(const TMapData& map, TSearchedMap& result);

/// Fewest moves, eight directions (a diagonal counts one), breadth-first.
bool MoveSearchBFS8(const TMapData& map, TSearchedMap& result);

/// Pushes the box onto TargetPos, breadth-first over push states. MovesFirst false: fewest
/// pushes, then fewest moves (BP); true: fewest moves, then fewest pushes (BM).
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
