#include "SearchRun.h"

#include <algorithm>
#include <chrono>

namespace kestrow {

namespace {

bool Placed(TPoint p) { return p.X >= 0 && p.Y >= 0; }

void ClearResult(TSearchedMap& result) {
    result.Path.clear();
    result.PathText.clear();
    result.SearchedNodes = 0;
    result.Steps = 0;
    for (auto& row : result.Cells) std::fill(row.begin(), row.end(), TPoint{0, 0});
}

}  // namespace

bool PointsPlaced(const TMapData& map, TSearchKind kind) {
    return Placed(map.SokoPos) && Placed(map.TargetPos) && (kind == TSearchKind::Move || Placed(map.BoxPos));
}

std::string MissingPoints(const TMapData& map, TSearchKind kind) {
    std::vector<std::string> missing;
    if (!Placed(map.SokoPos)) missing.push_back("the start point");
    if (kind == TSearchKind::Push && !Placed(map.BoxPos)) missing.push_back("the box");
    if (!Placed(map.TargetPos)) missing.push_back("the end point");
    if (missing.empty()) return "";
    std::string text = missing.front();
    for (size_t i = 1; i < missing.size(); ++i) text += (i + 1 == missing.size() ? " and " : ", ") + missing[i];
    return text + (missing.size() == 1 ? " is" : " are") + " not placed";
}

TSearchedMap FreshResult(const TMapData& map) {
    TSearchedMap result;
    result.Width = map.Width;
    result.Height = map.Height;
    result.Cells.assign(size_t(map.Height), std::vector<TPoint>(size_t(map.Width), TPoint{0, 0}));
    return result;
}

TSearchFigures FiguresOf(TSearchKind kind, const TSearchedMap& result) {
    if (kind == TSearchKind::Move) return {result.SearchedNodes, result.Steps, std::nullopt};
    // Every letter is one step of the man; the upper-case ones are the pushes.
    return {result.SearchedNodes, int32_t(result.PathText.size()), result.Steps};
}

TSearchReport RunTimed(const TSearchEntry* search, const TMapData& map, TSearchedMap& result, bool movesFirst,
                       const TPreparedGrid* prepared) {
    using Clock = std::chrono::steady_clock;
    TSearchReport report;
    report.Search = search;
    report.MovesFirst = movesFirst;
    const Clock::time_point t0 = Clock::now();
    if (search && prepared && search->RunPrepared) report.Found = search->RunPrepared(*prepared, map, result);
    else report.Found = search && search->Run(map, result, movesFirst);
    const Clock::time_point t1 = Clock::now();
    report.Ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    if (!report.Found) return report;
    // The search found the empty path and wrote nothing: say that, not the last result.
    if (search->Kind == TSearchKind::Move && map.SokoPos == map.TargetPos) ClearResult(result);
    report.Figures = FiguresOf(search->Kind, result);
    return report;
}

TSearchRun RunRepeated(const TMapData& map, const TSearchEntry& search, bool movesFirst, int32_t repeat,
                       const TPreparedGrid* prepared) {
    TSearchRun run;
    const int32_t runs = std::max(repeat, 1);
    run.TimesMs.reserve(size_t(runs));
    for (int32_t i = 0; i < runs; ++i) {
        // A fresh record each time, so that every run does the same work as the first.
        run.Result = FreshResult(map);
        run.Report = RunTimed(&search, map, run.Result, movesFirst, prepared);
        run.TimesMs.push_back(run.Report.Ms);
    }
    run.Report.Ms = Median(run.TimesMs);
    return run;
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
