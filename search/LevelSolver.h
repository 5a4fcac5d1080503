#pragma once
// The level solver: every box of a box-pushing level onto a goal. Part of the engine's public
// header (GraphSearch.h includes it). It reads the TSearchProgressScope in place on the calling
// thread as every search does: its hook hears the states stored so far, its stop flag ends the
// solve within a few milliseconds.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "MapRecords.h"

namespace kestrow {

/// What the solver looks for.
enum class TSolveAim : uint8_t {
    AnySolution,   ///< a solution soon, however many pushes
    FewestPushes,  ///< a solution of the fewest pushes, proven so (the fewest moves among those not sought)
};

/// The memory the solver keeps for its states when not told otherwise, and the most it takes.
inline constexpr int32_t kDefaultSolveMemoryMB = 1024;
inline constexpr int32_t kMaxSolveMemoryMB = 64 * 1024;
/// The most threads it runs at once (a portfolio of differently ordered searches).
inline constexpr int32_t kMaxSolveThreads = 2;
/// The largest level it takes: inner cells (those the man's start reaches past the boxes)
/// and boxes.
inline constexpr int32_t kMaxSolveCells = 60000;
inline constexpr int32_t kMaxSolveBoxes = 500;

/// What a running solve tells its watcher: as it starts, then about every 100 ms.
struct TSolveProgress {
    int64_t States = 0;       ///< states stored, over every thread
    int32_t Bound = 0;        ///< the least pushes a solution can still have (the proving search's bound)
    int64_t MemoryBytes = 0;  ///< the states' memory, over every thread
    double ElapsedMs = 0;
};

struct TSolveOptions {
    TSolveAim Aim = TSolveAim::AnySolution;
    double TimeLimitSeconds = 60;                  ///< wall time, over 0
    int32_t MemoryLimitMB = kDefaultSolveMemoryMB;  ///< 1 to kMaxSolveMemoryMB, shared by the threads
    int32_t Threads = 1;                           ///< 1 to kMaxSolveThreads
    /// Called as the solve starts, on the calling thread, then on a thread of the solver's own;
    /// returning false stops the solve as the stop flag does.
    std::function<bool(const TSolveProgress&)> Progress;
};

enum class TSolveVerdict : uint8_t {
    Solved,       ///< Lurd holds a solution
    Unsolvable,   ///< every state reachable without a deadlock was searched: there is none
    TimeLimit,    ///< stopped at the time limit
    MemoryLimit,  ///< stopped at the memory limit
    Stopped,      ///< stopped by the progress hook or the stop flag
    Invalid,      ///< not a level the solver takes (Why says which rule it breaks)
};

struct TSolveResult {
    TSolveVerdict Verdict = TSolveVerdict::Invalid;
    std::string Lurd;      ///< l u r d walk, L U R D push; "" unless Solved
    int32_t Pushes = 0;
    int32_t Moves = 0;     ///< every letter of Lurd
    bool Optimal = false;  ///< Solved with the fewest pushes, proven
    int64_t States = 0;    ///< states stored, over every thread
    int64_t PeakBytes = 0; ///< the most memory the states held at once
    double TimeMs = 0;
    std::string Why;       ///< Invalid: what is wrong with the level
};

/// Solves `level`: the man at SokoPos, the boxes at BoxPos (when placed) and Level.OtherBoxes,
/// the goals Level.Goals (or TargetPos when the level names none). Walls are map value 0. Solved
/// when every box stands on a goal (a level may have more goals than boxes). Never throws for a
/// bad level: gives Invalid. Working memory beyond MemoryLimitMB: a few bytes a cell per goal.
TSolveResult SolveLevel(const TMapData& level, const TSolveOptions& options);

/// The cells from which a box can never reach a goal, whatever the other boxes do (dead
/// squares), as one flag per cell, row by row (Height rows of Width flags); empty for a map
/// that is not a level. Walls and cells the man can never reach are not marked.
std::vector<std::vector<bool>> DeadSquares(const TMapData& level);

/// When the push of the box at `box` one cell in direction `code` (dirLeft..dirDown) leaves a
/// deadlock the solver sees (the box on a dead square, frozen off a goal, or boxes no longer
/// matched to goals), a short English name of it; "" otherwise.
std::string PushDeadlock(const TMapData& level, TPoint box, int32_t code);

}  // namespace kestrow
