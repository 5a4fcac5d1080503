#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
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

// The portfolio: the first search answers the aim (A* for the fewest pushes, greedy for any
// solution), the second, on a thread of its own, tries another order for a solution sooner.
std::vector<SearchOrder> Portfolio(const TSolveOptions& options) {
    std::vector<SearchOrder> orders{options.Aim == TSolveAim::FewestPushes ? SearchOrder::AStar : SearchOrder::Greedy};
    if (options.Threads > 1) orders.push_back(options.Aim == TSolveAim::FewestPushes ? SearchOrder::Greedy : SearchOrder::Weighted);
    return orders;
}


class Solve {
public:
    Solve(const Level& level, const TSolveOptions& options, Clock::time_point start)
        : level_(level), options_(options), start_(start), orders_(Portfolio(options)), watches_(orders_.size()), outcomes_(orders_.size()) {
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
        if (orders_.size() > 1) helper = std::thread([this] { RunSearch(1); });
        std::thread ticker;
        if (options_.Progress) ticker = std::thread([this] { Tick(); });
        RunSearch(0);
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
    void RunSearch(size_t k) {
        Searcher searcher(level_, orders_[k], watches_[k]);
        outcomes_[k] = searcher.Run();
        // What ends the whole solve: a proof that there is no solution, the first search's
        // solution, or any solution when any will do.
        const TSolveVerdict v = outcomes_[k].verdict;
        if (v == TSolveVerdict::Unsolvable || (v == TSolveVerdict::Solved && (k == 0 || options_.Aim == TSolveAim::AnySolution)))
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
        // A proof first, then any solution, then why the first search ended.
        const SearchOutcome* answer = &outcomes_[0];
        bool optimal = options_.Aim == TSolveAim::FewestPushes && outcomes_[0].verdict == TSolveVerdict::Solved;
        if (outcomes_[0].verdict != TSolveVerdict::Solved && outcomes_[0].verdict != TSolveVerdict::Unsolvable)
            for (const SearchOutcome& o : outcomes_)
                if (o.verdict == TSolveVerdict::Solved || o.verdict == TSolveVerdict::Unsolvable) answer = &o;
        if (answer != &outcomes_[0]) optimal = false;
        result.Verdict = answer->verdict;
        if (result.Verdict == TSolveVerdict::Stopped && !stopped) result.Verdict = TSolveVerdict::TimeLimit;
        if (result.Verdict == TSolveVerdict::Solved) {
            result.Lurd = LurdText(level_, answer->pushes);
            result.Pushes = answer->pushCount;
            result.Moves = int32_t(result.Lurd.size());
            result.Optimal = optimal;
        }
        return result;
    }

    const Level& level_;
    const TSolveOptions& options_;
    Clock::time_point start_;
    std::vector<SearchOrder> orders_;
    std::vector<SearchWatch> watches_;
    std::vector<SearchOutcome> outcomes_;
    std::atomic<bool> stopAll_{false};
    std::atomic<bool> hookStopped_{false};
    std::mutex tickMutex_;
    std::condition_variable tickWake_;
    bool tickerDone_ = false;
};

}  // namespace

}  // namespace kestrow::solver

using namespace kestrow::solver;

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
