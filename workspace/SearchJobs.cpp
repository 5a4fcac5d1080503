#include "SearchJobs.h"

#include <algorithm>
#include <chrono>

namespace kestrow {

namespace {

using Clock = std::chrono::steady_clock;

// One run on a fresh record, told to `control` and stopped by its token. False when a cancel
// stopped it: a search that returned false with the token set may have been stopped, and a
// record it left is of no use.
bool RunOnce(const TMapData& map, const TSearchEntry& search, bool movesFirst, TWorkControl& control,
             TSearchRun& run) {
    run.Result = FreshResult(map);
    {
        const TSearchProgressScope scope(control.StatesHook(), &control.Token().Flag());
        run.Report = RunTimed(&search, map, run.Result, movesFirst);
    }
    if (!run.Report.Found && control.Cancelled()) return false;
    run.TimesMs.push_back(run.Report.Ms);
    return true;
}

// The runs of one search; the control told item `item` of `items` before each.
TSearchJobOutcome RunSearch(const TMapData& map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                            TWorkControl& control, int32_t item, int32_t items, const std::string& label) {
    TSearchJobOutcome outcome;
    const int32_t runs = std::max(repeat, 1);
    outcome.Run.TimesMs.reserve(size_t(runs));
    const Clock::time_point start = Clock::now();
    for (int32_t i = 0; i < runs && !outcome.Cancelled; ++i) {
        control.Starting(item, items, i, runs, label);
        outcome.Cancelled = control.Cancelled() || !RunOnce(map, search, movesFirst, control, outcome.Run);
    }
    outcome.ElapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!outcome.Cancelled) outcome.Run.Report.Ms = Median(outcome.Run.TimesMs);
    return outcome;
}

}  // namespace

std::vector<TSearchReport> ComparisonPlan(const TMapData& map) {
    std::vector<TSearchReport> plan;
    for (const TSearchEntry& search : SearchCatalog()) {
        if (!PointsPlaced(map, search.Kind)) continue;
        for (const bool movesFirst : {false, true}) {
            if (search.Kind == TSearchKind::Move && movesFirst) break;
            TSearchReport& planned = plan.emplace_back();
            planned.Search = &search;
            planned.MovesFirst = movesFirst;
        }
    }
    return plan;
}

TSearchJobOutcome RunSearchJob(const TMapData& map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                               TWorkControl& control) {
    TSearchReport named;
    named.Search = &search;
    named.MovesFirst = movesFirst;
    return RunSearch(map, search, movesFirst, repeat, control, 0, 1, ComparisonLabel(named));
}

TComparisonJobOutcome CompareSearchesJob(const TMapData& map, int32_t runs, uint64_t revision, TWorkControl& control) {
    const std::vector<TSearchReport> plan = ComparisonPlan(map);
    TComparisonJobOutcome outcome;
    for (size_t i = 0; i < plan.size(); ++i) {
        const std::string label = ComparisonLabel(plan[i]);
        if (control.Cancelled()) {
            outcome.CancelledRows.push_back(label);
            continue;
        }
        TSearchJobOutcome searched = RunSearch(map, *plan[i].Search, plan[i].MovesFirst, runs, control, int32_t(i),
                                               int32_t(plan.size()), label);
        if (searched.Cancelled) {
            outcome.CancelledRows.push_back(label);
            continue;
        }
        TComparisonRow& row = outcome.Rows.emplace_back();
        row.Outcome.Report = searched.Run.Report;
        row.Outcome.Result = std::move(searched.Run.Result);
        row.Outcome.Revision = revision;
        row.TimesMs = std::move(searched.Run.TimesMs);
    }
    MarkBest(outcome.Rows);
    return outcome;
}

std::unique_ptr<TSearchWork> StartSearch(TMapData map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                                         std::function<void()> finished) {
    return std::make_unique<TSearchWork>(
        [map = std::move(map), &search, movesFirst, repeat](TWorkControl& control) {
            return RunSearchJob(map, search, movesFirst, repeat, control);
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
