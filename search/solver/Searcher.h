#pragma once
// One best-first search over the level's states, a push a step: the man walks anywhere his
// region reaches, then pushes a box one cell (a tunnel macro pushes on while the box and the
// man stand in a one-wide tunnel). Children that leave a box on a dead square, a freeze
// deadlock, a box sealed in place, a box frozen on a goal that shuts goals off which the
// others need (FrozenGoals.h), or boxes no longer matched to goals are dropped, and states
// with a corral deadlock (CorralDeadlock.h) are not expanded; greedy
// best-first also takes a box entering a goal room on to its deepest goal (a goal-room macro,
// GoalRoomMacro.h). A child's man region comes from its parent's where one push cannot have
// split it. The order decides the aim:
// A* on pushes + matching bound proves the fewest pushes (the bound never overrates and
// changes by at most one a push); greedy best-first on the bound finds a solution sooner
// without proof; the feature space search (FeatureSpace.h) spreads its effort over the
// feature cells, for the hard levels where greedy best-first loses its way.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "BucketQueue.h"
#include "CorralDeadlock.h"
#include "FeatureSpace.h"
#include "FreezeDeadlock.h"
#include "FrozenGoals.h"
#include "GoalRoomMacro.h"
#include "LowerBound.h"
#include "PiCorral.h"
#include "Solution.h"
#include "StateStore.h"

namespace kestrow {
class ProgressReports;
}

namespace kestrow::solver {

enum class SearchOrder : uint8_t {
    AStar,   ///< pushes + bound: the fewest pushes
    Greedy,  ///< the bound alone, and the packing order
    Feature, ///< FESS: cycling over packing x connectivity cells, least weight first
    /// FESS with the packing advisor: a push that brings a box nearer the goal the packing
    /// order fills next, where that goal is the last empty one of its stage, costs no weight
    FeaturePacking,
};

/// What a search watches while it runs, and what it tells the others.
struct SearchWatch {
    std::chrono::steady_clock::time_point deadline;
    int64_t memoryBytes = 0;
    const std::atomic<bool>* stopAll = nullptr;  ///< set: every search of the solve ends
    ProgressReports* reports = nullptr;          ///< the calling thread's progress scope, or nullptr
    // Told to the watcher: this search's figures so far.
    std::atomic<int64_t> states{0}, bytes{0};
    std::atomic<int32_t> bound{0};
};

struct SearchOutcome {
    TSolveVerdict verdict = TSolveVerdict::Stopped;
    bool gaveUp = false;  ///< ran out of states after pruning corrals or taking macros: no proof either way
    bool roomMacroTaken = false;  ///< a goal-room macro was taken: a search without them may still succeed
    std::vector<Push> pushes;
    int32_t pushCount = 0;
    int64_t states = 0;
    int64_t peakBytes = 0;
};

class Searcher {
public:
    /// `roomMacros`: greedy best-first and the feature space search take goal-room macros (A* never does).
    Searcher(const Level& level, SearchOrder order, SearchWatch& watch, bool roomMacros = true);
    Searcher(const Searcher&) = delete;
    Searcher& operator=(const Searcher&) = delete;
    /// The whole search.
    SearchOutcome Run();
    /// The search a slice at a time, for two searches taking turns on one thread: Begin stores
    /// the start, Advance takes up at most `states` states; each gives the outcome once the
    /// search has ended, else nothing.
    std::optional<SearchOutcome> Begin();
    std::optional<SearchOutcome> Advance(int64_t states);

private:
    int32_t Priority(const StateInfo& state) const;
    int32_t OutOfOrder(const Cell* boxes);
    int32_t PackedInOrder(const Cell* boxes);
    void CountStagesFilled(const Cell* boxes);
    int32_t LoneNextGoal(const Cell* boxes);
    void SetFeatures(StateInfo& state, const Cell* boxes);
    void Open(const StateInfo& state, uint32_t id);
    int64_t OpenBytes() const { return open_.Bytes() + features_.Bytes(); }
    bool Watch(int64_t expanded);
    void Expand(uint32_t id);
    void TryPush(uint32_t id, const StateInfo& parent, int32_t i, int32_t d, uint64_t boxHash);
    void Reached(uint32_t known, const StateInfo& child);
    void Store(const StateInfo& child, const Cell* boxes);
    int32_t ManRegion(int32_t from, std::vector<uint32_t>& mark, uint32_t stamp, int32_t stop = kNoCell);
    int32_t ChildMan(int32_t parentMan, int32_t from, int32_t to, bool& opened);
    SearchOutcome Outcome(TSolveVerdict verdict, uint32_t goal);

    const Level& level_;
    SearchOrder order_;
    bool feature_;  // either feature space search
    bool roomMacros_;
    SearchWatch& watch_;
    ZobristKeys keys_;
    StateStore store_;
    BucketQueue open_;
    FeatureQueue features_;  // the feature space search's open list (open_ for the others)
    LowerBound bound_;
    FreezeCheck freeze_;
    FrozenGoals frozenGoals_;
    CorralPruning corrals_;
    CorralDeadlock deadCorrals_;
    GoalRoomMacro rooms_;
    int32_t n_;
    std::vector<Cell> boxes_, child_;
    std::vector<uint16_t> boxAt_;       // box number + 1 of the state being expanded
    std::vector<uint32_t> reach_, childReach_;  // a cell is reached when its mark is the stamp
    uint32_t stamp_ = 0, childStamp_ = 0;
    std::vector<int32_t> stack_;
    std::vector<int32_t> touched_;  // the boxes whose corrals the last push can have changed
    std::vector<int32_t> goalOf_;  // goal number of a cell, or -1
    std::vector<uint32_t> filled_;
    std::vector<int32_t> deepestEmpty_;  // by room
    uint32_t fillStamp_ = 1;
    std::vector<int32_t> stageOf_, stageGoals_, stageFilled_;  // feature space search: packing stage by goal, goals by stage
    std::vector<uint32_t> pieceMark_;
    int32_t nextGoal_ = -1;  // the packing advisor's goal for the state being expanded, or -1
    uint32_t pieceStamp_ = 0;
    int32_t currentKey_ = 0;
    int64_t expanded_ = 0;
    uint32_t found_ = kNoState;
    bool memoryFull_ = false;
    bool guessed_ = false;  // corral pruning or a goal-room macro left pushes out
    bool macroTaken_ = false;
    int64_t peakBytes_ = 0;
};

}  // namespace kestrow::solver
