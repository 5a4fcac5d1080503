/*
 * Lists the searches a comparison runs, marks the best of its rows, and turns the rows into text.
 * ComparisonPlan gives the reports in run order. After the runs, MarkBest groups the found rows by
 * QuestionOf and sets their flags, which ComparisonCells reads for the Best column. Joined then
 * puts the header and each row's cells into tab-separated or CSV lines.
 */
#include "SearchComparison.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <tuple>

namespace kestrow {

namespace {

std::string TimeText(double ms) {
    // Not printf: the program's locale may write a decimal comma, which a CSV reader would split.
    char text[64];
    // Fixed notation with three decimals, so 12.3456 becomes "12.346". to_chars writes no
    // terminating null, which is why the string ends at the returned pointer.
    const auto end = std::to_chars(text, text + sizeof text, ms, std::chars_format::fixed, 3).ptr;
    return std::string(text, end);
}

std::string CsvField(const std::string& field) {
    // Only a field holding a comma, a quote or a line break is quoted, and its quotes are doubled:
    // a,"b becomes "a,""b"".
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// With `mapName` given (the CSV only), each line starts with two more cells: "Map" and "Runs" in
// the header, then the map name and the run count in every row. That count is the first row's,
// repeated on each line.
std::string Joined(const std::vector<TSearchOutcome>& rows, std::string (*field)(const std::string&), char separator,
                   const char* lineEnd, const std::string* mapName = nullptr) {
    std::string text;
    auto addLine = [&](const std::vector<std::string>& cells) {
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) text += separator;
            text += field(cells[i]);
        }
        text += lineEnd;
    };
    const int32_t runs = ComparisonRuns(rows);
    auto withMap = [&](std::vector<std::string> cells, std::string map, std::string runsText) {
        if (mapName) cells.insert(cells.begin(), {std::move(map), std::move(runsText)});
        return cells;
    };
    addLine(withMap(ComparisonHeader(runs), "Map", "Runs"));
    for (const TSearchOutcome& row : rows)
        addLine(withMap(ComparisonCells(row.Report), mapName ? *mapName : "", std::to_string(runs)));
    return text;
}

// What a row answers: its kind and its cost rule. The move searches count steps; a grid search
// costs its path under the neighbourhood and step cost it ran with (the jump point and the
// prepared search keep the benchmarks' rule, their reports the default options).
using TQuestion = std::tuple<TSearchKind, bool, int, int>;

// A prepared search is grouped as a grid search. Move and push searches are keyed on their kind
// alone, with both options set to zero, whatever options their reports hold.
TQuestion QuestionOf(const TSearchReport& report) {
    const TSearchEntry& search = *report.Search;
    const bool grid = search.Grid || search.RunPrepared;
    if (!grid) return {search.Kind, false, 0, 0};
    return {search.Kind, true, int(report.GridOptions.Neighbourhood), int(report.GridOptions.Cost)};
}

// A tab-separated cell may hold no tab or line break: they become spaces.
std::string TsvField(const std::string& field) {
    std::string plain = field;
    std::replace_if(plain.begin(), plain.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return plain;
}

}  // namespace

// A move search gets one report. Every other catalog search gets two, with movesFirst false and
// then true. Grid searches need only the move search's points, and only those that take some
// option get `gridOptions`.
std::vector<TSearchReport> ComparisonPlan(const TMapData& map, const TGridSearchOptions& gridOptions) {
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
    if (!PointsPlaced(map, TSearchKind::Move)) return plan;
    for (const TSearchEntry& search : GridSearchCatalog()) {
        TSearchReport& planned = plan.emplace_back();
        planned.Search = &search;
        if (GridOptionsTaken(search).Any()) planned.GridOptions = gridOptions;
    }
    return plan;
}

// The flags are cleared on every row first, so a row that was not found, has no search or is alone
// in its group ends unmarked even after an earlier call. Each minimum marks every row equal to it:
// times 2.0, 3.5 and 2.0 mark the first and the third row as fastest.
void MarkBest(std::vector<TSearchOutcome>& rows) {
    std::map<TQuestion, std::vector<TSearchReport*>> found;
    for (TSearchOutcome& row : rows) {
        row.Report.Fastest = row.Report.FewestNodes = false;
        if (row.Report.Found && row.Report.Search) found[QuestionOf(row.Report)].push_back(&row.Report);
    }
    for (auto& [question, reports] : found) {
        if (reports.size() < 2) continue;
        double fastest = std::numeric_limits<double>::infinity();
        int32_t fewest = std::numeric_limits<int32_t>::max();
        for (const TSearchReport* report : reports) {
            fastest = std::min(fastest, report->Ms);
            fewest = std::min(fewest, report->Figures.SearchedNodes);
        }
        for (TSearchReport* report : reports) {
            report->Fastest = report->Ms == fastest;
            report->FewestNodes = report->Figures.SearchedNodes == fewest;
        }
    }
}

std::vector<std::string> ComparisonHeader(int32_t runs) {
    const std::string time = runs > 1 ? "Time (ms, median of " + std::to_string(runs) + ")" : "Time (ms)";
    return {"Search", "Found", "Searched nodes", "Move steps", "Push steps", time, "Best"};
}

int32_t ComparisonRuns(const std::vector<TSearchOutcome>& rows) {
    // No rows, or an empty time list, counts as one run, so the header then shows plain "Time
    // (ms)".
    return rows.empty() ? 1 : std::max<int32_t>(1, int32_t(rows.front().Report.TimesMs.size()));
}

std::vector<std::string> ComparisonCells(const TSearchReport& report) {
    // The cells start empty, so a row that was not found leaves its figures blank, and a move
    // search leaves its push steps blank. The time is shown either way.
    std::vector<std::string> cells(kComparisonColumns);
    cells[ccSearch] = report.Search ? SearchLabel(*report.Search, report.MovesFirst) : "";
    cells[ccFound] = report.Found ? "yes" : "no";
    if (report.Found) {
        cells[ccNodes] = std::to_string(report.Figures.SearchedNodes);
        cells[ccMoves] = std::to_string(report.Figures.MoveSteps);
        if (report.Figures.PushSteps) cells[ccPushes] = std::to_string(*report.Figures.PushSteps);
    }
    cells[ccTime] = TimeText(report.Ms);
    if (report.Fastest) cells[ccBest] = "fastest";
    if (report.FewestNodes) cells[ccBest] += std::string(report.Fastest ? ", " : "") + "fewest nodes";
    return cells;
}

std::string ComparisonTsv(const std::vector<TSearchOutcome>& rows) { return Joined(rows, TsvField, '\t', "\n"); }

std::string ComparisonCsv(const std::vector<TSearchOutcome>& rows, const std::string& mapName) {
    return Joined(rows, CsvField, ',', "\r\n", &mapName);
}

}  // namespace kestrow
