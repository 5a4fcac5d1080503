#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <thread>

#include "GraphSearch.h"
#include "ProgressReports.h"
#include "Searcher.h"

namespace kestrow::solver {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

std::string BadOptions(const TSolveOptions& options) {
    if (!(options.TimeLimitSeconds > 0) || options.TimeLimitSeconds > 1e7) return "the time limit must lie above 0 and below 10 million seconds";
    if (options.MemoryLimitMB < 1 || options.MemoryLimitMB > kMaxSolveMemoryMB)
        return "the memory limit must lie between 1 and " + std::to_string(kMaxSolveMemoryMB) + " MB";
    if (options.Threads < 1 || options.Threads > kMaxSolveThreads) return "the threads must number 1 or " + std::to_string(kMaxSolveThreads);
    return "";
}

// The portfolio, as lanes of searches, each lane a thread whose searches take turns. The first
// search answers the aim (A* for the fewest pushes, greedy best-first for any solution); for any
// solution A* runs beside it, since the levels greedy loses its way on are often those where
// the bound is tight, and so does the feature space search (FESS), which solves many of the
// hard levels greedy best-first loses its way on: all three take turns on one thread, and with
// two threads FESS has the second, where it takes turns with FESS under the packing advisor
// (each solves hard levels the other does not); for the fewest pushes a second thread runs
// greedy for a solution to give when the proof does not end in time.
std::vector<std::vector<SearchOrder>> Lanes(const TSolveOptions& options) {
    if (options.Aim == TSolveAim::FewestPushes) {
        if (options.Threads > 1) return {{SearchOrder::AStar}, {SearchOrder::Greedy}};
        return {{SearchOrder::AStar}};
    }
    if (options.Threads > 1) return {{SearchOrder::Greedy, SearchOrder::AStar}, {SearchOrder::Feature, SearchOrder::FeaturePacking}};
    return {{SearchOrder::Greedy, SearchOrder::Feature, SearchOrder::AStar}};
}

constexpr int64_t kTurnStates = 64;  // states a search takes up before the next one's turn

// The feature space search takes half a turn when it shares a thread: the small levels greedy
// best-first solves at once should not wait on it long. The packing advisor's search takes an
// eighth: the levels it solves and the plain one does not it solves in few states, and the
// plain one's share is what the other hard levels need.
int64_t TurnStates(SearchOrder order) {
    if (order == SearchOrder::FeaturePacking) return kTurnStates / 8;
    return order == SearchOrder::Feature ? kTurnStates / 2 : kTurnStates;
}

bool Ended(const SearchOutcome& outcome) {
    return outcome.verdict == TSolveVerdict::Solved || outcome.verdict == TSolveVerdict::Unsolvable;
}

class Solve {
public:
    Solve(const Level& level, const TSolveOptions& options, Clock::time_point start)
        : level_(level), options_(options), start_(start), lanes_(Lanes(options)) {
        for (const auto& lane : lanes_)
            for (const SearchOrder order : lane) orders_.push_back(order);
        watches_ = std::vector<SearchWatch>(orders_.size());
        outcomes_.resize(orders_.size());
        const auto deadline = start + std::chrono::microseconds(int64_t(options.TimeLimitSeconds * 1e6));
        for (SearchWatch& w : watches_) {
            w.deadline = deadline;
            w.memoryBytes = int64_t(options.MemoryLimitMB) * 1024 * 1024 / int64_t(watches_.size());
            w.stopAll = &stopAll_;
        }
    }

    TSolveResult Run() {
        ProgressReports reports;
        watches_[0].reports = &reports;
        if (options_.Progress && !options_.Progress(TSolveProgress{})) return Combine(true);
        std::thread helper;
        if (lanes_.size() > 1)
            helper = std::thread([this] {
                RunLane(1, lanes_[0].size());
                helperDone_ = true;
            });
        std::thread ticker;
        if (options_.Progress) ticker = std::thread([this] { Tick(); });
        RunLane(0, 0);
        // The other lane may still be searching (this one gave up or ran out of memory): the
        // stop flag is watched here for it.
        while (helper.joinable() && !helperDone_ && !stopAll_) {
            if (!reports.StillGoing()) stopAll_ = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        stopAll_ = true;
        if (helper.joinable()) helper.join();
        {
            std::lock_guard lock(tickMutex_);
            tickerDone_ = true;
        }
        tickWake_.notify_all();
        if (ticker.joinable()) ticker.join();
        return Combine(reports.Stopped() || hookStopped_);
    }

private:
    // The searches of a lane (numbered from `first` in orders_), taking turns until one ends
    // the solve or all have ended.
    void RunLane(size_t lane, size_t first) {
        const size_t count = lanes_[lane].size();
        std::vector<std::unique_ptr<Searcher>> searchers;
        std::vector<bool> running(count, true);
        for (size_t k = 0; k < count; ++k) {
            searchers.push_back(std::make_unique<Searcher>(level_, orders_[first + k], watches_[first + k]));
            if (auto outcome = searchers[k]->Begin()) {
                Finish(first + k, std::move(*outcome));
                running[k] = false;
            }
        }
        while (!stopAll_ && std::find(running.begin(), running.end(), true) != running.end())
            for (size_t k = 0; k < count && !stopAll_; ++k)
                if (running[k])
                    if (auto outcome = searchers[k]->Advance(count > 1 ? TurnStates(orders_[first + k]) : INT64_MAX)) {
                        if (outcome->gaveUp && outcome->roomMacroTaken) {
                            abandonedStates_ += outcome->states;
                            // The goal-room macros filled a room in an order that shuts out a
                            // later box (a room whose order the deepest-goal rule gets wrong):
                            // the search starts again with every push inside the room its own step.
                            searchers[k] = std::make_unique<Searcher>(level_, orders_[first + k], watches_[first + k], false);
                            outcome = searchers[k]->Begin();
                            if (!outcome) continue;
                        }
                        Finish(first + k, std::move(*outcome));
                        running[k] = false;
                    }
    }

    // Keeps a search's outcome. What ends the whole solve: a proof that there is no solution,
    // the first search's solution or any solution when any will do, and a stop (the time limit,
    // the flag or the hook, which every search would meet).
    void Finish(size_t k, SearchOutcome outcome) {
        outcomes_[k] = std::move(outcome);
        const TSolveVerdict v = outcomes_[k].verdict;
        if (outcomes_[k].gaveUp) return;
        if (v == TSolveVerdict::Unsolvable || v == TSolveVerdict::Stopped ||
            (v == TSolveVerdict::Solved && (k == 0 || options_.Aim == TSolveAim::AnySolution)))
            stopAll_ = true;
    }

    // The watcher's hook about every 100 ms, from a thread of its own so a slow state does not delay it.
    void Tick() {
        std::unique_lock lock(tickMutex_);
        while (!tickWake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return tickerDone_; })) {
            TSolveProgress progress;
            for (const SearchWatch& w : watches_) {
                progress.States += w.states.load(std::memory_order_relaxed);
                progress.MemoryBytes += w.bytes.load(std::memory_order_relaxed);
            }
            progress.Bound = watches_[0].bound.load(std::memory_order_relaxed);
            for (const SearchWatch& w : watches_) progress.Bound = std::max(progress.Bound, w.bound.load(std::memory_order_relaxed));
            progress.ElapsedMs = MsSince(start_);
            if (!options_.Progress(progress)) {
                hookStopped_ = true;
                stopAll_ = true;
            }
        }
    }

    TSolveResult Combine(bool stopped) {
        TSolveResult result;
        for (const SearchOutcome& o : outcomes_) {
            result.States += o.states;
            result.PeakBytes += o.peakBytes;
        }
        result.States += abandonedStates_;
        // The first search's proof first, then any other's.
        size_t answer = 0;
        while (answer < outcomes_.size() && !Ended(outcomes_[answer])) ++answer;
        if (answer == outcomes_.size()) {
            // Nothing ended: stopped, or at a limit, the memory's only when every search met it.
            const bool allFull = std::all_of(outcomes_.begin(), outcomes_.end(),
                                             [](const SearchOutcome& o) { return o.verdict == TSolveVerdict::MemoryLimit || o.gaveUp; });
            result.Verdict = stopped ? TSolveVerdict::Stopped : allFull ? TSolveVerdict::MemoryLimit : TSolveVerdict::TimeLimit;
            return result;
        }
        const SearchOutcome& o = outcomes_[answer];
        result.Verdict = o.verdict;
        if (result.Verdict == TSolveVerdict::Solved) {
            result.Lurd = LurdText(level_, o.pushes);
            result.Pushes = o.pushCount;
            result.Moves = int32_t(result.Lurd.size());
            result.Optimal = orders_[answer] == SearchOrder::AStar;  // A* takes the first solution it reaches
        }
        return result;
    }

    const Level& level_;
    const TSolveOptions& options_;
    Clock::time_point start_;
    std::vector<std::vector<SearchOrder>> lanes_;
    std::vector<SearchOrder> orders_;
    std::vector<SearchWatch> watches_;
    std::vector<SearchOutcome> outcomes_;
    std::atomic<int64_t> abandonedStates_{0};  // those of searches started again without room macros
    std::atomic<bool> stopAll_{false};
    std::atomic<bool> hookStopped_{false};
    std::atomic<bool> helperDone_{false};
    std::mutex tickMutex_;
    std::condition_variable tickWake_;
    bool tickerDone_ = false;
};

}  // namespace

}  // namespace kestrow::solver

using namespace kestrow::solver;

namespace kestrow {

TSolveResult SolveLevel(const TMapData& map, const TSolveOptions& options) {
    const auto start = Clock::now();
    TSolveResult result;
    result.Why = BadOptions(options);
    if (result.Why.empty()) {
        const LevelBuild build = BuildLevel(map);
        result.Verdict = build.verdict;
        result.Why = build.why;
        if (build.verdict == TSolveVerdict::Solved) {
            result = Solve(build.level, options, start).Run();
            if (result.Verdict == TSolveVerdict::Unsolvable) result.Why = "no sequence of pushes puts every box on a goal";
        }
    }
    if (result.Verdict == TSolveVerdict::Solved && result.Pushes == 0) result.Optimal = true;
    result.TimeMs = MsSince(start);
    return result;
}

}  // namespace kestrow
