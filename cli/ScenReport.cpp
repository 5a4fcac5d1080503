#include "ScenReport.h"

#include <cmath>
#include <cstdio>

#include "JsonText.h"
#include "TableText.h"

namespace kestrow::cli {

namespace {

TJson JsonCell(TPoint p) { return TJson::array({p.X, p.Y}); }

// A median of whole numbers: whole, or halfway between two.
std::string MedianText(double median) {
    char text[32];
    std::snprintf(text, sizeof text, median == std::floor(median) ? "%.0f" : "%.1f", median);
    return text;
}

std::string TableLine(const std::string& bucket, const std::string& search, const std::string& problems,
                      const std::string& found, const std::string& nodes, const std::string& ms) {
    return Padded(bucket, 6, true) + "  " + Padded(search, 6, false) + Padded(problems, 10, true) +
           Padded(found, 7, true) + Padded(nodes, 14, true) + Padded(ms, 12, true) + "\n";
}

}  // namespace

std::string ScenJsonLine(const TScenarioProblem& problem, const TSearchEntry& search, const TSearchOutcome& run) {
    TJson line;
    line["bucket"] = problem.Bucket;
    line["start"] = JsonCell(problem.Start);
    line["goal"] = JsonCell(problem.Goal);
    line["algo"] = std::string(search.CliName);
    line["found"] = run.Report.Found;
    line["Steps"] = run.Report.Found ? TJson(run.Result.Steps) : TJson();
    line["SearchedNodes"] = run.Report.Found ? TJson(run.Result.SearchedNodes) : TJson();
    line["ms"] = run.Report.Ms;
    return SpacedJson(line) + "\n";
}

void TScenTable::Add(const TScenarioProblem& problem, const TSearchEntry& search, const TSearchOutcome& run) {
    // Pointers into the search table order the rows as the table lists the searches.
    TRow& row = FRows[{problem.Bucket, &search}];
    ++row.Problems;
    if (run.Report.Found) {
        ++row.Found;
        row.Nodes.push_back(run.Result.SearchedNodes);
    }
    row.TimesMs.push_back(run.Report.Ms);
}

std::string TScenTable::Text() const {
    std::string text = TableLine("bucket", "search", "problems", "found", "median_nodes", "median_ms");
    for (const auto& [key, row] : FRows)
        text += TableLine(std::to_string(key.first), std::string(key.second->CliName), std::to_string(row.Problems),
                          std::to_string(row.Found), row.Nodes.empty() ? "-" : MedianText(Median(row.Nodes)),
                          FixedMs(Median(row.TimesMs)));
    return text;
}

}  // namespace kestrow::cli
