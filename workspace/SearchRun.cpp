#include "SearchRun.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "LevelBoxes.h"
#include "RecordChecks.h"

namespace kestrow {

namespace {

void ClearResult(TSearchedMap& result) {
    result.Path.clear();
    result.PathText.clear();
    result.SearchedNodes = 0;
    result.Steps = 0;
    result.Cost = 0;
    for (auto& row : result.Cells) std::fill(row.begin(), row.end(), TPoint{0, 0});
}

}  // namespace

bool PointsPlaced(const TMapData& map, TSearchKind kind) {
    return IsPlaced(map.SokoPos) && IsPlaced(map.TargetPos) && (kind == TSearchKind::Move || IsPlaced(map.BoxPos));
}

namespace {

// The points the kind of search needs and the map lacks, in the order start, box, end: "the start
// point" when `full`, else "start".
std::vector<std::string> MissingPointNames(const TMapData& map, TSearchKind kind, bool full) {
    std::vector<std::string> missing;
    if (!IsPlaced(map.SokoPos)) missing.push_back(full ? "the start point" : "start");
    if (kind == TSearchKind::Push && !IsPlaced(map.BoxPos)) missing.push_back(full ? "the box" : "box");
    if (!IsPlaced(map.TargetPos)) missing.push_back(full ? "the end point" : "end");
    return missing;
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& names) {
    std::string text = names.empty() ? "" : names.front();
    for (size_t i = 1; i < names.size(); ++i) text += (i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

}  // namespace

std::string MissingPoints(const TMapData& map, TSearchKind kind) {
    const std::vector<std::string> missing = MissingPointNames(map, kind, true);
    if (missing.empty()) return "";
    return Listed(missing) + (missing.size() == 1 ? " is" : " are") + " not placed";
}

std::string PlacePointsHint(const TMapData& map, TSearchKind kind) {
    // Short enough for the narrow hint line: one point by its full name, several by their own.
    const std::vector<std::string> missing = MissingPointNames(map, kind, true);
    if (missing.empty()) return "";
    return "Place " + (missing.size() == 1 ? missing.front() : Listed(MissingPointNames(map, kind, false))) + " first";
}

TSearchedMap FreshResult(const TMapData& map) {
    TSearchedMap result;
    result.Width = map.Width;
    result.Height = map.Height;
    result.Cells.assign(size_t(map.Height), std::vector<TPoint>(size_t(map.Width), TPoint{0, 0}));
    return result;
}

TSearchFigures FiguresOf(TSearchKind kind, const TSearchedMap& result) {
    if (kind == TSearchKind::Move) return {result.SearchedNodes, result.Steps, std::nullopt, std::nullopt};
    // Every letter is one step of the man; the upper-case ones are the pushes.
    return {result.SearchedNodes, int32_t(result.PathText.size()), result.Steps, std::nullopt};
}

TSearchReport RunTimed(const TSearchEntry* search, const TMapData& map, TSearchedMap& result, bool movesFirst,
                       const TGridSearchOptions& gridOptions, const TPreparedGrid* prepared) {
    using Clock = std::chrono::steady_clock;
    TSearchReport report;
    report.Search = search;
    report.MovesFirst = movesFirst;
    report.GridOptions = gridOptions;
    const bool grid = search && search->Grid;
    TMapData copy;  // a level's other boxes made walls, outside the timed call
    const TMapData& searched = LevelSearchMap(map, copy);
    const Clock::time_point t0 = Clock::now();
    if (search && prepared && search->RunPrepared) report.Found = search->RunPrepared(*prepared, searched, result);
    else
        report.Found = grid ? GridSearch(*search->Grid, searched, result, gridOptions)
                            : search && search->Run(searched, result, movesFirst);
    const Clock::time_point t1 = Clock::now();
    report.Ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    report.TimesMs = {report.Ms};
    if (!report.Found) return report;
    // The search found the empty path and wrote nothing: say that, not the last result.
    if (search->Kind == TSearchKind::Move && map.SokoPos == map.TargetPos) ClearResult(result);
    report.Figures = FiguresOf(search->Kind, result);
    if (grid || search->RunPrepared) report.Figures.Cost = result.Cost;
    return report;
}

namespace {

TSearchOutcome RunInto(const TMapData& map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                       const TPreparedGrid* prepared, const TGridSearchOptions& gridOptions,
                       const TRunStarting& starting, TSearchedMap* reused) {
    const TSearchProgressScope* const scope = TSearchProgressScope::Current();
    const auto stopped = [scope] { return scope && scope->StopRequested(); };
    TSearchOutcome run;
    TMapData copy;  // made once for all the runs
    const TMapData& searched = LevelSearchMap(map, copy);
    const int32_t runs = std::max(repeat, 1);
    std::vector<double> times;
    times.reserve(size_t(runs));
    for (int32_t i = 0; i < runs; ++i) {
        if (starting) starting(i);
        if (stopped()) break;
        // A fresh record each time, so that every run does the same work as the first.
        if (!reused) run.Result = FreshResult(map);
        run.Report = RunTimed(&search, searched, reused ? *reused : run.Result, movesFirst, gridOptions, prepared);
        // A search that found nothing with the stop set may have been stopped.
        if (!run.Report.Found && stopped()) break;
        times.push_back(run.Report.Ms);
    }
    run.Report.Ms = Median(times);
    run.Report.TimesMs = std::move(times);
    return run;
}

}  // namespace

TSearchOutcome RunRepeated(const TMapData& map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                           const TPreparedGrid* prepared, const TGridSearchOptions& gridOptions,
                           const TRunStarting& starting) {
    return RunInto(map, search, movesFirst, repeat, prepared, gridOptions, starting, nullptr);
}

TSearchOutcome RunWarmedUp(const TMapData& map, const TSearchEntry& search, bool movesFirst, const TRunPolicy& policy,
                           const TPreparedGrid* prepared, const TGridSearchOptions& gridOptions,
                           const TRunStarting& starting, TSearchedMap* reused) {
    if (policy.WarmUp) {
        // Told as the first run, so that a progress line names the search while it warms up.
        const TSearchOutcome warmUp = RunInto(map, search, movesFirst, 1, prepared, gridOptions, starting, reused);
        if (warmUp.Report.TimesMs.empty()) return warmUp;  // stopped
    }
    return RunInto(map, search, movesFirst, policy.Repeat, prepared, gridOptions, starting, reused);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + middle);
    return (lower + upper) / 2;
}

}  // namespace kestrow
