#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "Commands.h"
#include "Interrupt.h"
#include "MapPreparation.h"
#include "MapRun.h"
#include "ProgressLine.h"
#include "OutputFormat.h"
#include "SearchComparison.h"
#include "SearchRun.h"

namespace kestrow::cli {

namespace {

// The rows of the window's Compare All, the grid searches under the benchmarks' rule.
std::vector<TSearchReport> BenchPlan(const TMapData& map) { return ComparisonPlan(map); }

// The rows of a map with every point placed.
int64_t FullPlanSize() {
    TMapData placed;
    placed.SokoPos = placed.BoxPos = placed.TargetPos = {0, 0};
    return int64_t(BenchPlan(placed).size());
}

// The run policy's warm-up and `repeat` timed runs. Empty when Ctrl+C stopped it. A search that
// answers from a preparation of the map gets one, made untimed before its runs: the queries are
// what is timed.
std::optional<TSearchOutcome> BenchRun(const TMapData& map, const TSearchEntry& search, bool movesFirst,
                                       int32_t repeat) {
    const TSearchProgressScope stoppable({}, &InterruptFlag());
    std::optional<TMapPreparation> preparation;
    if (search.RunPrepared) preparation = PrepareMap(map);
    const TPreparedGrid* prepared = preparation ? preparation->Prepared() : nullptr;
    TSearchOutcome outcome = RunWarmedUp(map, search, movesFirst, {repeat, true}, prepared);
    if (Interrupted()) return std::nullopt;
    return outcome;
}

TExitStatus BenchOne(const std::string& file, const TCliOptions& options, size_t mapWidth, TProgressLine& progress,
                     int64_t planned) {
    const TMapData map = OpenMapFile(file, options.Choice);
    TExitStatus status = kAllFound;
    // A map without the points some searches need says which, once for each kind it stops.
    if (const std::string missing = MissingPoints(map, TSearchKind::Move); !missing.empty()) {
        progress.Clear();
        ReportFileError(file, missing + "; no search can run");
        progress.Advance(planned);
        return kBadInput;
    }
    if (const std::string missing = MissingPoints(map, TSearchKind::Push); !missing.empty()) {
        progress.Clear();
        ReportFileError(file, missing + "; the push searches are skipped");
        status = kBadInput;
    }
    // The best of each kind marked among the rows that ended; after Ctrl+C those are printed.
    const auto plan = BenchPlan(map);
    progress.Advance(planned - int64_t(plan.size()));
    std::vector<TSearchOutcome> rows;
    for (const TSearchReport& planned : plan) {
        std::optional<TSearchOutcome> row = BenchRun(map, *planned.Search, planned.MovesFirst, options.Repeat);
        if (!row) break;
        rows.push_back(std::move(*row));
        progress.Advance();
    }
    MarkBest(rows);
    progress.Clear();
    for (const TSearchOutcome& row : rows) {
        const TRunReport report{file, map, row};
        WriteOut(options.Json ? JsonLine(report, false, true) : BenchRow(report, mapWidth));
        if (!row.Report.Found) status = Worse(status, kSomeNotFound);
    }
    return status;
}

}  // namespace

TExitStatus RunBench(const TCliOptions& options) {
    size_t mapWidth = 3;  // "map"
    for (const std::string& file : options.Files) mapWidth = std::max(mapWidth, file.size());
    if (!options.Json) WriteOut(BenchHeader(mapWidth));
    const TInterruptScope interrupt;
    // Every map is taken to have every search until it is opened.
    const int64_t planned = FullPlanSize();
    TProgressLine progress(planned * int64_t(options.Files.size()), !options.Quiet);
    TExitStatus status = kAllFound;
    for (const std::string& file : options.Files) {
        if (Interrupted()) break;
        try {
            status = Worse(status, BenchOne(file, options, mapWidth, progress, planned));
        } catch (const std::exception& e) {
            progress.Clear();
            ReportFileError(file, e.what());
            progress.Advance(planned);
            status = kBadInput;
        }
    }
    return Interrupted() ? kInterrupted : status;
}

}  // namespace kestrow::cli
