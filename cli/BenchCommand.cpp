#include <algorithm>
#include <exception>
#include <optional>

#include "Commands.h"
#include "MapPreparation.h"
#include "MapRun.h"
#include "OutputFormat.h"
#include "SearchComparison.h"
#include "SearchRun.h"

namespace kestrow::cli {

namespace {

// One untimed run, so that the timed ones find the memory and the caches as a search after
// others does, then `repeat` timed runs. A search that answers from a preparation of the map
// gets one, made untimed before its runs: the queries are what is timed.
TSearchOutcome BenchRun(const TMapData& map, const TSearchEntry& search, bool movesFirst, int32_t repeat) {
    std::optional<TMapPreparation> preparation;
    if (search.RunPrepared) preparation = PrepareMap(map);
    const TPreparedGrid* prepared = preparation ? preparation->Prepared() : nullptr;
    RunRepeated(map, search, movesFirst, 1, prepared);
    return RunRepeated(map, search, movesFirst, repeat, prepared);
}

TExitStatus BenchOne(const std::string& file, const TCliOptions& options, size_t mapWidth) {
    const TMapData map = OpenMapFile(file, options.Choice);
    TExitStatus status = kAllFound;
    // A map without the points some searches need says which, once for each kind it stops.
    if (const std::string missing = MissingPoints(map, TSearchKind::Move); !missing.empty()) {
        ReportFileError(file, missing + "; no search can run");
        return kBadInput;
    }
    if (const std::string missing = MissingPoints(map, TSearchKind::Push); !missing.empty()) {
        ReportFileError(file, missing + "; the push searches are skipped");
        status = kBadInput;
    }
    // The rows of the window's Compare All (the push searches in both modes), then the grid
    // searches; the best of each kind marked.
    std::vector<TSearchOutcome> rows;
    for (const TSearchReport& planned : ComparisonPlan(map))
        rows.push_back(BenchRun(map, *planned.Search, planned.MovesFirst, options.Repeat));
    for (const TSearchEntry& search : GridSearchCatalog()) rows.push_back(BenchRun(map, search, false, options.Repeat));
    MarkBest(rows);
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
    TExitStatus status = kAllFound;
    for (const std::string& file : options.Files) {
        try {
            status = Worse(status, BenchOne(file, options, mapWidth));
        } catch (const std::exception& e) {
            ReportFileError(file, e.what());
            status = kBadInput;
        }
    }
    return status;
}

}  // namespace kestrow::cli
