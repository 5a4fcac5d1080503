#include "SearchComparison.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace kestrow {

namespace {

TComparisonRow CompareOne(const TMapData& map, const TSearchEntry& search, bool movesFirst, int32_t runs,
                          uint64_t revision) {
    TSearchRun run = RunRepeated(map, search, movesFirst, runs);
    TComparisonRow row;
    row.Outcome.Report = run.Report;
    row.Outcome.Result = std::move(run.Result);
    row.Outcome.Revision = revision;
    row.TimesMs = std::move(run.TimesMs);
    return row;
}

std::string TimeText(double ms) {
    // Not printf: the program's locale may write a decimal comma, which a CSV reader would split.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, ms, std::chars_format::fixed, 3).ptr;
    return std::string(text, end);
}

std::string CsvField(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string Joined(const std::vector<TComparisonRow>& rows, std::string (*field)(const std::string&), char separator,
                   const char* lineEnd) {
    std::string text;
    auto addLine = [&](const std::vector<std::string>& cells) {
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) text += separator;
            text += field(cells[i]);
        }
        text += lineEnd;
    };
    addLine(ComparisonHeader());
    for (const TComparisonRow& row : rows) addLine(ComparisonCells(row));
    return text;
}

// A tab-separated cell may hold no tab or line break: they become spaces.
std::string TsvField(const std::string& field) {
    std::string plain = field;
    std::replace_if(plain.begin(), plain.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return plain;
}

}  // namespace

std::vector<TComparisonRow> CompareSearches(const TMapData& map, int32_t runs, uint64_t revision,
                                            const TComparisonProgress& starting) {
    std::vector<std::pair<const TSearchEntry*, bool>> planned;
    for (const TSearchEntry& search : SearchCatalog()) {
        if (!PointsPlaced(map, search.Kind)) continue;
        if (search.Kind == TSearchKind::Move) planned.emplace_back(&search, false);
        else for (bool movesFirst : {false, true}) planned.emplace_back(&search, movesFirst);
    }
    std::vector<TComparisonRow> rows;
    for (const auto& [search, movesFirst] : planned) {
        if (starting) {
            TSearchReport next;
            next.Search = search;
            next.MovesFirst = movesFirst;
            starting(int32_t(rows.size()), int32_t(planned.size()), ComparisonLabel(next));
        }
        rows.push_back(CompareOne(map, *search, movesFirst, runs, revision));
    }
    MarkBest(rows);
    return rows;
}

void MarkBest(std::vector<TComparisonRow>& rows) {
    for (TSearchKind kind : {TSearchKind::Move, TSearchKind::Push}) {
        double fastest = std::numeric_limits<double>::infinity();
        int32_t fewest = std::numeric_limits<int32_t>::max();
        auto inGroup = [kind](const TComparisonRow& row) {
            const TSearchReport& report = row.Outcome.Report;
            return report.Found && report.Search && report.Search->Kind == kind;
        };
        for (const TComparisonRow& row : rows) {
            if (!inGroup(row)) continue;
            fastest = std::min(fastest, row.Outcome.Report.Ms);
            fewest = std::min(fewest, row.Outcome.Report.Figures.SearchedNodes);
        }
        for (TComparisonRow& row : rows) {
            if (row.Outcome.Report.Search && row.Outcome.Report.Search->Kind != kind) continue;
            row.Fastest = inGroup(row) && row.Outcome.Report.Ms == fastest;
            row.FewestNodes = inGroup(row) && row.Outcome.Report.Figures.SearchedNodes == fewest;
        }
    }
}

std::string ComparisonLabel(const TSearchReport& report) {
    if (!report.Search) return "";
    std::string label(report.Search->Caption);
    if (report.Search->Kind == TSearchKind::Push) label += " (" + std::string(ModeName(report.MovesFirst)) + ")";
    return label;
}

std::vector<std::string> ComparisonHeader() {
    return {"Search", "Found", "Searched nodes", "Move steps", "Push steps", "Time (ms)", "Best"};
}

std::vector<std::string> ComparisonCells(const TComparisonRow& row) {
    const TSearchReport& report = row.Outcome.Report;
    std::vector<std::string> cells(kComparisonColumns);
    cells[ccSearch] = ComparisonLabel(report);
    cells[ccFound] = report.Found ? "yes" : "no";
    if (report.Found) {
        cells[ccNodes] = std::to_string(report.Figures.SearchedNodes);
        cells[ccMoves] = std::to_string(report.Figures.MoveSteps);
        if (report.Figures.PushSteps) cells[ccPushes] = std::to_string(*report.Figures.PushSteps);
    }
    cells[ccTime] = TimeText(report.Ms);
    if (row.Fastest) cells[ccBest] = "fastest";
    if (row.FewestNodes) cells[ccBest] += std::string(row.Fastest ? ", " : "") + "fewest nodes";
    return cells;
}

std::string ComparisonTsv(const std::vector<TComparisonRow>& rows) { return Joined(rows, TsvField, '\t', "\n"); }

std::string ComparisonCsv(const std::vector<TComparisonRow>& rows) { return Joined(rows, CsvField, ',', "\r\n"); }

}  // namespace kestrow
