#include "ScenReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "JsonText.h"
#include "TableText.h"

namespace kestrow::cli {

namespace {

TJson JsonCell(TPoint p) { return TJson::array({p.X, p.Y}); }

std::string CellText(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

// The shortest text that reads back as the same double; the locale never changes it.
std::string ShortestText(double value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Six decimals: more than the files print.
std::string Decimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

// The value at a rank of the sorted values, nearest rank.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = size_t(std::ceil(share * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

std::string SummaryLine(const std::string& search, const std::string& problems, const std::string& blocked,
                        const std::string& optimal, const std::string& differing, const std::string& subopt,
                        const std::string& median, const std::string& p95, const std::string& prepMs,
                        const std::string& prepMb) {
    return Padded(search, 10, false) + Padded(problems, 9, true) + Padded(blocked, 8, true) + Padded(optimal, 8, true) +
           Padded(differing, 10, true) + Padded(subopt, 16, true) + Padded(median, 12, true) + Padded(p95, 12, true) +
           Padded(prepMs, 12, true) + Padded(prepMb, 10, true) + "\n";
}

// The path's cost: a move search's is its moves.
double CostOf(const TSearchReport& report) { return report.Figures.Cost.value_or(report.Figures.MoveSteps); }

double FastestMs(const TSearchReport& report) { return *std::min_element(report.TimesMs.begin(), report.TimesMs.end()); }

double SlowestMs(const TSearchReport& report) { return *std::max_element(report.TimesMs.begin(), report.TimesMs.end()); }

constexpr double kBytesPerMb = 1024.0 * 1024.0;

std::string MbText(size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", double(bytes) / kBytesPerMb);
    return text;
}

}  // namespace

void TPreparationFigures::Add(double ms, size_t bytes) {
    ++Maps;
    Ms += ms;
    LargestBytes = std::max(LargestBytes, bytes);
}

bool ExactSearchDiffers(const TScenOutcome& outcome, const TScenarioProblem& problem) {
    const TSearchReport& report = outcome.Report;
    if (outcome.Blocked || !report.Search->ExactOnGrid) return false;
    return !report.Found || !MatchesOptimum(CostOf(report), problem.OptimalLength);
}

std::string ScenPlainLine(const TScenarioProblem& problem, const TScenOutcome& outcome) {
    const TSearchReport& report = outcome.Report;
    std::string line = "bucket=" + std::to_string(problem.Bucket) + " start=" + CellText(problem.Start) +
                       " goal=" + CellText(problem.Goal) + " optimum=" + ShortestText(problem.OptimalLength) +
                       " search=" + std::string(report.Search->CliName);
    if (outcome.Blocked) return line + " found=blocked cost=- diff=- nodes=- steps=- time_ms=- min_ms=- max_ms=-\n";
    if (!report.Found) line += " found=no cost=- diff=- nodes=- steps=-";
    else
        line += " found=yes cost=" + Decimals(CostOf(report)) + " diff=" + Decimals(CostOf(report) - problem.OptimalLength) +
                " nodes=" + std::to_string(report.Figures.SearchedNodes) + " steps=" + std::to_string(report.Figures.MoveSteps);
    return line + " time_ms=" + FixedMs(report.Ms) + " min_ms=" + FixedMs(FastestMs(report)) +
           " max_ms=" + FixedMs(SlowestMs(report)) + "\n";
}

std::string ScenJsonLine(const TScenarioProblem& problem, const TScenOutcome& outcome) {
    const TSearchReport& report = outcome.Report;
    TJson line;
    line["bucket"] = problem.Bucket;
    line["start"] = JsonCell(problem.Start);
    line["goal"] = JsonCell(problem.Goal);
    line["optimum"] = problem.OptimalLength;
    line["search"] = std::string(report.Search->CliName);
    line["blocked"] = outcome.Blocked;
    line["found"] = report.Found;
    const bool figures = report.Found && !outcome.Blocked;
    line["cost"] = figures ? TJson(CostOf(report)) : TJson();
    line["difference"] = figures ? TJson(CostOf(report) - problem.OptimalLength) : TJson();
    line["searched_nodes"] = figures ? TJson(report.Figures.SearchedNodes) : TJson();
    line["steps"] = figures ? TJson(report.Figures.MoveSteps) : TJson();
    line["time_ms"] = outcome.Blocked ? TJson() : TJson(report.Ms);
    line["min_ms"] = outcome.Blocked ? TJson() : TJson(FastestMs(report));
    line["max_ms"] = outcome.Blocked ? TJson() : TJson(SlowestMs(report));
    return SpacedJson(line) + "\n";
}

TScenSummary::TRow& TScenSummary::RowOf(const TSearchEntry* search) {
    const auto row = std::find_if(FRows.begin(), FRows.end(), [&](const TRow& r) { return r.Search == search; });
    if (row != FRows.end()) return *row;
    TRow& added = FRows.emplace_back();
    added.Search = search;
    return added;
}

void TScenSummary::Add(const TScenarioProblem& problem, const TScenOutcome& outcome) {
    const TSearchReport& report = outcome.Report;
    TRow& row = RowOf(report.Search);
    if (outcome.Blocked) {
        ++row.Blocked;
        return;
    }
    ++row.Problems;
    row.TimesMs.push_back(report.Ms);
    if (ExactSearchDiffers(outcome, problem)) ++row.Differing;
    if (!report.Found) return;
    ++row.Found;
    if (MatchesOptimum(CostOf(report), problem.OptimalLength)) ++row.Optimal;
    if (problem.OptimalLength > 0) {
        row.Suboptimality += CostOf(report) / problem.OptimalLength - 1;
        ++row.Measured;
    }
}

std::string TScenSummary::Text() const {
    std::string text = SummaryLine("search", "problems", "blocked", "optimal", "differing", "mean_subopt", "median_ms",
                                   "p95_ms", "prep_ms", "prep_mb");
    for (const TRow& row : FRows) {
        const bool exact = row.Search->ExactOnGrid;
        char subopt[32] = "-";
        if (!exact && row.Measured > 0) std::snprintf(subopt, sizeof subopt, "%.6f", row.Suboptimality / row.Measured);
        const bool prepared = row.Search->RunPrepared && FPreparations.Maps > 0;
        text += SummaryLine(std::string(row.Search->CliName), std::to_string(row.Problems), std::to_string(row.Blocked),
                            std::to_string(row.Optimal), exact ? std::to_string(row.Differing) : "-", subopt,
                            FixedMs(Median(row.TimesMs)), FixedMs(Percentile(row.TimesMs, 0.95)),
                            prepared ? FixedMs(FPreparations.Ms) : "-", prepared ? MbText(FPreparations.LargestBytes) : "-");
    }
    return text;
}

std::string TScenSummary::Json() const {
    std::string text;
    for (const TRow& row : FRows) {
        const bool exact = row.Search->ExactOnGrid;
        TJson line;
        line["summary"] = true;
        line["search"] = std::string(row.Search->CliName);
        line["exact"] = exact;
        line["problems"] = row.Problems;
        line["blocked"] = row.Blocked;
        line["found"] = row.Found;
        line["optimal"] = row.Optimal;
        line["differing"] = exact ? TJson(row.Differing) : TJson();
        line["mean_suboptimality"] = !exact && row.Measured > 0 ? TJson(row.Suboptimality / row.Measured) : TJson();
        line["median_ms"] = Median(row.TimesMs);
        line["p95_ms"] = Percentile(row.TimesMs, 0.95);
        const bool prepared = row.Search->RunPrepared && FPreparations.Maps > 0;
        line["prepared_maps"] = prepared ? TJson(FPreparations.Maps) : TJson();
        line["preparation_ms"] = prepared ? TJson(FPreparations.Ms) : TJson();
        line["preparation_bytes"] = prepared ? TJson(FPreparations.LargestBytes) : TJson();
        text += SpacedJson(line) + "\n";
    }
    return text;
}

}  // namespace kestrow::cli
