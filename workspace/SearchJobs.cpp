/*
 * Runs one search, or the whole comparison, as work for TBackgroundWork, telling its TWorkControl
 * of progress and stopping on its cancel. Both paths go through RunUnderControl, which opens a
 * progress scope on the control's hook and stop flag and tells the control before each run. A list
 * of run times shorter than asked for is read as a cancel. The Start functions move the map into
 * the work's lambda, so the worker searches its own copy. StartSearch holds the catalog entry by
 * reference, so the entry must outlive the work.
 */
#include "SearchJobs.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "MapPreparation.h"

namespace kestrow {

namespace {

using Clock = std::chrono::steady_clock;

// The runs of one search under `policy`, the control's progress scope and stop; the control told
// item `item` of `items` before each, as run k of the policy's runs.
TSearchOutcome RunUnderControl(const TMapData& map, const TSearchEntry& search, bool movesFirst, const TRunPolicy& policy,
                               TWorkControl& control, int32_t item, int32_t items, const std::string& label,
                               const TGridSearchOptions& gridOptions = {}, const TPreparedGrid* prepared = nullptr) {
    // The scope must stay alive across all the runs: RunInto reaches the stop flag through
    // TSearchProgressScope::Current, and without a current scope nothing stops them.
    const TSearchProgressScope scope(control.StatesHook(), &control.Token().Flag());
    const int32_t shownRuns = std::max(policy.Repeat, 1);
    return RunWarmedUp(map, search, movesFirst, policy, prepared, gridOptions, [&](int32_t run) {
        control.Starting(item, items, run, shownRuns, label);
    });
}

// True when a cancel stopped one of the runs: their times are fewer than were asked for.
bool Stopped(const TSearchOutcome& outcome, int32_t repeat) {
    // For example, Repeat 3 with two times recorded means the third run was stopped. A stop during
    // the warm-up leaves no times at all.
    return int32_t(outcome.Report.TimesMs.size()) < std::max(repeat, 1);
}

// The runs of one search, timed as a whole too.
TSearchJobOutcome RunSearch(const TMapData& map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                            TWorkControl& control, int32_t item, int32_t items, const std::string& label,
                            const TGridSearchOptions& gridOptions = {}) {
    TSearchJobOutcome job;
    const int32_t runs = std::max(repeat, 1);
    const Clock::time_point start = Clock::now();
    // A single search skips the warm-up run. The elapsed time spans every run and whatever lies
    // between them.
    job.Outcome = RunUnderControl(map, search, movesFirst, {runs, false}, control, item, items, label, gridOptions);
    job.ElapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    job.Cancelled = Stopped(job.Outcome, runs);
    return job;
}

}  // namespace

TSearchJobOutcome RunSearchJob(const TMapData& map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                               TWorkControl& control, const TGridSearchOptions& gridOptions) {
    return RunSearch(map, search, movesFirst, repeat, control, 0, 1, SearchLabel(search, movesFirst), gridOptions);
}

// Each planned label ends up in exactly one of Rows and CancelledRows. Once the control is
// cancelled, the remaining rows are listed there without running, and a row whose runs were cut
// short is listed there too.
TComparisonJobOutcome CompareSearchesJob(const TMapData& map, int32_t runs, uint64_t revision, TWorkControl& control,
                                         const TGridSearchOptions& gridOptions) {
    const std::vector<TSearchReport> plan = ComparisonPlan(map, gridOptions);
    TComparisonJobOutcome outcome;
    std::optional<TMapPreparation> preparation;
    for (size_t i = 0; i < plan.size(); ++i) {
        const std::string label = SearchLabel(*plan[i].Search, plan[i].MovesFirst);
        if (control.Cancelled()) {
            outcome.CancelledRows.push_back(label);
            continue;
        }
        // The map is prepared once, at the first prepared search, and timed apart so that this
        // row's time covers only its queries. With no prepared search, or a cancel before it,
        // PreparationMs stays empty.
        if (plan[i].Search->RunPrepared && !preparation) {
            control.Starting(int32_t(i), int32_t(plan.size()), 0, std::max(runs, 1), label + ", preparing the map");
            const Clock::time_point start = Clock::now();
            preparation = PrepareMap(map);
            outcome.PreparationMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        const TPreparedGrid* prepared = plan[i].Search->RunPrepared && preparation ? preparation->Prepared() : nullptr;
        TSearchOutcome searched = RunUnderControl(map, *plan[i].Search, plan[i].MovesFirst, {runs, true}, control,
                                                  int32_t(i), int32_t(plan.size()), label, plan[i].GridOptions, prepared);
        if (Stopped(searched, runs)) {
            outcome.CancelledRows.push_back(label);
            continue;
        }
        TSearchOutcome& row = outcome.Rows.emplace_back(std::move(searched));
        row.Revision = revision;
    }
    // Only the finished rows are marked, so a cancelled comparison still marks the best among the
    // rows that ended.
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
                                                 std::function<void()> finished, TGridSearchOptions gridOptions) {
    return std::make_unique<TComparisonWork>(
        [map = std::move(map), runs, revision, gridOptions](TWorkControl& control) {
            return CompareSearchesJob(map, runs, revision, control, gridOptions);
        },
        std::move(finished));
}

}  // namespace kestrow
