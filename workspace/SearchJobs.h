#pragma once
// The long search commands as jobs for a worker thread (TBackgroundWork): one search run a
// number of times, and every search side by side (Compare All). Each works on its own copy of
// the map, tells which search and run it is at and how many states that run has taken up, and
// ends within a few milliseconds of a cancel, keeping what had ended before it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BackgroundWork.h"
#include "SearchCatalog.h"
#include "SearchComparison.h"
#include "SearchRun.h"

namespace kestrow {

/// One search run a number of times on fresh records.
struct TSearchJobOutcome {
    TSearchOutcome Outcome;  ///< as RunRepeated gives it; when cancelled, only Report.TimesMs (the runs that ended) counts
    bool Cancelled = false;  ///< a cancel stopped a run: its record was thrown away
    double ElapsedMs = 0;    ///< from the first run's start to the last one's end, a stopped run included
};

/// Every search side by side: the rows of Compare All.
struct TComparisonJobOutcome {
    std::vector<TSearchOutcome> Rows;        ///< the rows that ended, in order, the best marked among them
    std::vector<std::string> CancelledRows;  ///< the labels of the rows a cancel stopped or never started
    /// The preparation of the map for the prepared search, made untimed before its runs as
    /// kestrow-cli bench makes it and timed apart: its row's time is the queries'. None when
    /// that search did not run.
    std::optional<double> PreparationMs;
};

/// `search` `repeat` times (at least once), each run on a fresh record and timed alone; a grid
/// search with `gridOptions`.
TSearchJobOutcome RunSearchJob(const TMapData& map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                               TWorkControl& control, const TGridSearchOptions& gridOptions = {});

/// The rows of ComparisonPlan, each search under the run policy: once untimed, then `runs` times
/// (at least once) on fresh records, the grid searches with `gridOptions`; rows keep `revision`.
/// Marks the best.
TComparisonJobOutcome CompareSearchesJob(const TMapData& map, int32_t runs, uint64_t revision, TWorkControl& control,
                                         const TGridSearchOptions& gridOptions = {});

using TSearchWork = TBackgroundWork<TSearchJobOutcome>;
using TComparisonWork = TBackgroundWork<TComparisonJobOutcome>;

/// RunSearchJob on a worker thread, on `map` (taken as a copy); `finished` as TBackgroundWork's.
std::unique_ptr<TSearchWork> StartSearch(TMapData map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                                         std::function<void()> finished = {}, TGridSearchOptions gridOptions = {});

/// CompareSearchesJob on a worker thread, on `map` (taken as a copy).
std::unique_ptr<TComparisonWork> StartComparison(TMapData map, int32_t runs, uint64_t revision,
                                                 std::function<void()> finished = {}, TGridSearchOptions gridOptions = {});

}  // namespace kestrow
