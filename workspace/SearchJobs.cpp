#include "SearchJobs.h"

#include <algorithm>
#include <chrono>

namespace kestrow {

namespace {

using Clock = std::chrono::steady_clock;

// One run on a fresh record, told to `control` and stopped by its token. False when a cancel
// stopped it: a search that returned false with the token set may have been stopped, and a
// record it left is of no use.
bool RunOnce(const TMapData& map, const TSearchEntry& search, bool movesFirst, const TGridSearchOptions& gridOptions,
             TWorkControl& control, TSearchOutcome& run, std::vector<double>& times) {
    run.Result = FreshResult(map);
    {
        const TSearchProgressScope scope(control.StatesHook(), &control.Token().Flag());
        run.Report = RunTimed(&search, map, run.Result, movesFirst, gridOptions);
    }
    if (!run.Report.Found && control.Cancelled()) return false;
    times.push_back(run.Report.Ms);
    return true;
}

// The runs of one search; the control told item `item` of `items` before each.
TSearchJobOutcome RunSearch(const TMapData& map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                            TWorkControl& control, int32_t item, int32_t items, const std::string& label,
                            const TGridSearchOptions& gridOptions = {}) {
    TSearchJobOutcome job;
    const int32_t runs = std::max(repeat, 1);
    std::vector<double> times;
    times.reserve(size_t(runs));
    const Clock::time_point start = Clock::now();
    for (int32_t i = 0; i < runs && !job.Cancelled; ++i) {
        control.Starting(item, items, i, runs, label);
        job.Cancelled = control.Cancelled() || !RunOnce(map, search, movesFirst, gridOptions, control, job.Outcome, times);
    }
    job.ElapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!job.Cancelled) job.Outcome.Report.Ms = Median(times);
    job.Outcome.Report.TimesMs = std::move(times);
    return job;
}

}  // namespace

TSearchJobOutcome RunSearchJob(const TMapData& map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                               TWorkControl& control, const TGridSearchOptions& gridOptions) {
    return RunSearch(map, search, movesFirst, repeat, control, 0, 1, SearchLabel(search, movesFirst), gridOptions);
}

TComparisonJobOutcome CompareSearchesJob(const TMapData& map, int32_t runs, uint64_t revision, TWorkControl& control) {
    const std::vector<TSearchReport> plan = ComparisonPlan(map);
    TComparisonJobOutcome outcome;
    for (size_t i = 0; i < plan.size(); ++i) {
        const std::string label = SearchLabel(*plan[i].Search, plan[i].MovesFirst);
        if (control.Cancelled()) {
            outcome.CancelledRows.push_back(label);
            continue;
        }
        // One untimed run first, so that the timed ones find the memory and the caches as a
        // search after others does.
        TSearchOutcome warmUp;
        std::vector<double> untimed;
        control.Starting(int32_t(i), int32_t(plan.size()), 0, std::max(runs, 1), label);
        if (!RunOnce(map, *plan[i].Search, plan[i].MovesFirst, {}, control, warmUp, untimed)) {
            outcome.CancelledRows.push_back(label);
            continue;
        }
        TSearchJobOutcome searched = RunSearch(map, *plan[i].Search, plan[i].MovesFirst, runs, control, int32_t(i),
                                               int32_t(plan.size()), label);
        if (searched.Cancelled) {
            outcome.CancelledRows.push_back(label);
            continue;
        }
        TSearchOutcome& row = outcome.Rows.emplace_back(std::move(searched.Outcome));
        row.Revision = revision;
    }
    MarkBest(outcome.Rows);
    return outcome;
}

std::unique_ptr<TSearchWork> StartSearch(TMapData map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                                         std::function<void()> finished, TGridSearchOptions gridOptions) {
    return std::make_unique<TSearchWork>(
        [map = std::move(map), &search, movesFirst, repeat, gridOptions](TWorkControl& control) {
            return RunSearchJob(map, search, movesFirst, repeat, control, gridOptions);
        },
        std::move(finished));
}

std::unique_ptr<TComparisonWork> StartComparison(TMapData map, int32_t runs, uint64_t revision,
                                                 std::function<void()> finished) {
    return std::make_unique<TComparisonWork>(
        [map = std::move(map), runs, revision](TWorkControl& control) {
            return CompareSearchesJob(map, runs, revision, control);
        },
        std::move(finished));
}

}  // namespace kestrow
