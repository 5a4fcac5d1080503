#pragma once
// The long search commands as jobs for a worker thread (TBackgroundWork): one search run a
// number of times, and every search side by side (Compare All). Each works on its own copy of
// the map, tells which search and run it is at and how many states that run has taken up, and
// ends within a few milliseconds of a cancel, keeping what had ended before it.

#include <cstdint>
#include <functional>
#include <memory>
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
    TSearchRun Run;          ///< as RunRepeated gives it; when cancelled, only TimesMs (the runs that ended) counts
    bool Cancelled = false;  ///< a cancel stopped a run: its record was thrown away
    double ElapsedMs = 0;    ///< from the first run's start to the last one's end, a stopped run included
};

/// Every search side by side, as CompareSearches makes the rows.
struct TComparisonJobOutcome {
    std::vector<TComparisonRow> Rows;        ///< the rows that ended, in order, the best marked among them
    std::vector<std::string> CancelledRows;  ///< the labels of the rows a cancel stopped or never started
};

/// The searches a comparison runs, in its order (that of CompareSearches): the move searches
/// when the start and the end point are placed, then each push search in mode BP and then BM
/// when the box is placed too. Each as a report naming the search and the mode.
std::vector<TSearchReport> ComparisonPlan(const TMapData& map);

/// `search` `repeat` times (at least once), each run on a fresh record and timed alone.
TSearchJobOutcome RunSearchJob(const TMapData& map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                               TWorkControl& control);

/// The rows of ComparisonPlan, each search run `runs` times (at least once); rows keep `revision`.
TComparisonJobOutcome CompareSearchesJob(const TMapData& map, int32_t runs, uint64_t revision, TWorkControl& control);

using TSearchWork = TBackgroundWork<TSearchJobOutcome>;
using TComparisonWork = TBackgroundWork<TComparisonJobOutcome>;

/// RunSearchJob on a worker thread, on `map` (taken as a copy); `finished` as TBackgroundWork's.
std::unique_ptr<TSearchWork> StartSearch(TMapData map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                                         std::function<void()> finished = {});

/// CompareSearchesJob on a worker thread, on `map` (taken as a copy).
std::unique_ptr<TComparisonWork> StartComparison(TMapData map, int32_t runs, uint64_t revision,
                                                 std::function<void()> finished = {});

}  // namespace kestrow
