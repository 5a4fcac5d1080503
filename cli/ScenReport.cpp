/*
 * Formats scen results as a plain or JSON line per problem and search. TScenSummary collects
 * per-search summaries in rows_, one row per search in the order first seen. Add feeds each record
 * into its row's verdict counts, times, found count and suboptimality sum. Text and Json print one
 * line per row for a single file, using the median time. SetHeader, SetRows and SetJson print the
 * per-map and whole-set tables, using the mean time instead. The preparation figures in
 * preparations_ appear only on rows that ShowsPreparations accepts.
 */
#include "ScenReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "JsonText.h"
#include "TableText.h"

namespace kestrow::cli {

// When the search reports no separate cost, the number of move steps is the cost.
double CostOf(const TSearchReport& report) { return report.Figures.Cost.value_or(report.Figures.MoveSteps); }

namespace {

// In JSON, a cell is an [X, Y] array.
TJson JsonCell(TPoint p) { return TJson::array({p.X, p.Y}); }

std::string CellText(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

// The shortest text that reads back as the same double; the locale never changes it.
std::string ShortestText(double value) {
    char text[64];
    // to_chars writes no terminator, so the string spans from the buffer to the returned end
    // pointer; 64 characters hold any double's shortest form.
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
    // No values give 0 rather than an index into an empty vector.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // For example, 20 values at share 0.95 give rank 19, read at index 18; the clamp makes share 0
    // give the smallest value and keeps the rank within the count.
    const size_t rank = size_t(std::ceil(share * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

std::string SummaryLine(const std::string& search, const std::string& problems, const std::string& blocked,
                        const std::string& optimal, const std::string& differing, const std::string& subopt,
                        const std::string& median, const std::string& p95, const std::string& prepMs,
                        const std::string& prepMb) {
    // The search column is 10 wide; the other columns have fixed widths from 8 to 16, so the
    // header and the rows line up.
    return Padded(search, 10, false) + Padded(problems, 9, true) + Padded(blocked, 8, true) + Padded(optimal, 8, true) +
           Padded(differing, 10, true) + Padded(subopt, 16, true) + Padded(median, 12, true) + Padded(p95, 12, true) +
           Padded(prepMs, 12, true) + Padded(prepMb, 10, true) + "\n";
}

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (const double v : values) sum += v;
    return values.empty() ? 0 : sum / double(values.size());
}

// FastestMs and SlowestMs dereference their result unchecked, so TimesMs must hold at least one
// time; both line writers call them for every record that is not blocked.
double FastestMs(const TSearchReport& report) { return *std::min_element(report.TimesMs.begin(), report.TimesMs.end()); }

double SlowestMs(const TSearchReport& report) { return *std::max_element(report.TimesMs.begin(), report.TimesMs.end()); }

constexpr double kBytesPerMb = 1024.0 * 1024.0;

// Bytes are shown in MiB with three decimals: 1572864 gives "1.500".
std::string MbText(size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", double(bytes) / kBytesPerMb);
    return text;
}

}  // namespace

// Preparation times add up over the maps, while the memory figure keeps only the largest single
// map.
void TPreparationFigures::Add(double ms, size_t bytes) {
    ++Maps;
    Ms += ms;
    LargestBytes = std::max(LargestBytes, bytes);
}

std::string ScenPlainLine(const TScenarioProblem& problem, const TProblemRecord& record) {
    const TSearchReport& report = record.Report;
    std::string line = "bucket=" + std::to_string(problem.Bucket) + " start=" + CellText(problem.Start) +
                       " goal=" + CellText(problem.Goal) + " optimum=" + ShortestText(problem.OptimalLength) +
                       " search=" + std::string(report.Search->CliName);
    // A blocked problem shows a dash for every figure, the times included.
    if (record.Blocked) return line + " found=blocked cost=- diff=- nodes=- steps=- time_ms=- min_ms=- max_ms=-\n";
    if (!report.Found) line += " found=no cost=- diff=- nodes=- steps=-";
    else
        line += " found=yes cost=" + Decimals(CostOf(report)) + " diff=" + Decimals(CostOf(report) - problem.OptimalLength) +
                " nodes=" + std::to_string(report.Figures.SearchedNodes) + " steps=" + std::to_string(report.Figures.MoveSteps);
    return line + " time_ms=" + FixedMs(report.Ms) + " min_ms=" + FixedMs(FastestMs(report)) +
           " max_ms=" + FixedMs(SlowestMs(report)) + "\n";
}

std::string ScenJsonLine(const TScenarioProblem& problem, const TProblemRecord& record) {
    const TSearchReport& report = record.Report;
    TJson line;
    line["bucket"] = problem.Bucket;
    line["start"] = JsonCell(problem.Start);
    line["goal"] = JsonCell(problem.Goal);
    line["optimum"] = problem.OptimalLength;
    line["search"] = std::string(report.Search->CliName);
    line["blocked"] = record.Blocked;
    line["found"] = report.Found;
    // The figures need a found path on a problem that was not blocked; the times are null only
    // when the problem was blocked.
    const bool figures = report.Found && !record.Blocked;
    line["cost"] = figures ? TJson(CostOf(report)) : TJson();
    line["difference"] = figures ? TJson(CostOf(report) - problem.OptimalLength) : TJson();
    line["searched_nodes"] = figures ? TJson(report.Figures.SearchedNodes) : TJson();
    line["steps"] = figures ? TJson(report.Figures.MoveSteps) : TJson();
    line["time_ms"] = record.Blocked ? TJson() : TJson(report.Ms);
    line["min_ms"] = record.Blocked ? TJson() : TJson(FastestMs(report));
    line["max_ms"] = record.Blocked ? TJson() : TJson(SlowestMs(report));
    return SpacedJson(line) + "\n";
}

// Rows are searched linearly by search pointer, and the promise is taken from the first record of
// a search only; later records never change it.
TScenSummary::TRow& TScenSummary::RowOf(const TSearchEntry* search, const TSearchPromise& promise) {
    const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const TRow& r) { return r.Search == search; });
    if (row != rows_.end()) return *row;
    TRow& added = rows_.emplace_back();
    added.Search = search;
    added.Promise = promise;
    return added;
}

void TScenSummary::Add(const TScenarioProblem& problem, const TProblemRecord& record, const TSearchPromise& promise) {
    const TSearchReport& report = record.Report;
    TRow& row = RowOf(report.Search, promise);
    row.Verdicts.Add(record.Verdict);
    // A blocked record counts only in the verdicts, not in the times or the found count.
    if (record.Blocked) return;
    row.TimesMs.push_back(report.Ms);
    if (!report.Found) return;
    ++row.Found;
    // Only a search under the same rule, on a problem with a positive optimum, adds to the mean;
    // each one adds its ratio minus one, so cost 11 against optimum 10 adds 0.1.
    if (row.Promise.SameRule && problem.OptimalLength > 0) {
        row.Suboptimality += CostOf(report) / problem.OptimalLength - 1;
        ++row.Measured;
    }
}

std::array<std::string, 3> TScenSummary::Verdicts(const TRow& row) {
    // The optimal count needs the same rule, the differing count also needs an exact promise, and
    // the mean suboptimality needs an inexact promise with at least one measured problem.
    const bool exact = row.Promise.SameRule && row.Promise.Exact;
    const bool inexact = row.Promise.SameRule && !row.Promise.Exact;
    char subopt[32] = "-";
    if (inexact && row.Measured > 0) std::snprintf(subopt, sizeof subopt, "%.6f", row.Suboptimality / row.Measured);
    return {row.Promise.SameRule ? std::to_string(row.Verdicts[TVerdict::Optimal]) : "-",
            exact ? std::to_string(row.Verdicts.Wrong()) : "-", subopt};
}

void TScenSummary::AddVerdicts(TJson& line, const TRow& row) const {
    const bool exact = row.Promise.SameRule && row.Promise.Exact;
    const bool inexact = row.Promise.SameRule && !row.Promise.Exact;
    line["exact"] = exact;
    // Blocked problems are counted apart and left out of "problems".
    line["problems"] = row.Verdicts.Run() - row.Verdicts[TVerdict::Blocked];
    line["blocked"] = row.Verdicts[TVerdict::Blocked];
    line["found"] = row.Found;
    line["optimal"] = row.Promise.SameRule ? TJson(row.Verdicts[TVerdict::Optimal]) : TJson();
    line["differing"] = exact ? TJson(row.Verdicts.Wrong()) : TJson();
    line["mean_suboptimality"] = inexact && row.Measured > 0 ? TJson(row.Suboptimality / row.Measured) : TJson();
}

void TScenSummary::AddPreparations(TJson& line, const TRow& row) const {
    const bool prepared = ShowsPreparations(row);
    // Null values keep the three keys present on rows without preparations.
    line["prepared_maps"] = prepared ? TJson(preparations_.Maps) : TJson();
    line["preparation_ms"] = prepared ? TJson(preparations_.Ms) : TJson();
    line["preparation_bytes"] = prepared ? TJson(preparations_.LargestBytes) : TJson();
}

std::string TScenSummary::Text() const {
    std::string text = SummaryLine("search", "problems", "blocked", "optimal", "differing", "mean_subopt", "median_ms",
                                   "p95_ms", "prep_ms", "prep_mb");
    for (const TRow& row : rows_) {
        const auto [optimal, differing, subopt] = Verdicts(row);
        const bool prepared = ShowsPreparations(row);
        // A single file's table uses the median time per search.
        text += SummaryLine(std::string(row.Search->CliName), std::to_string(row.Verdicts.Run() - row.Verdicts[TVerdict::Blocked]),
                            std::to_string(row.Verdicts[TVerdict::Blocked]), optimal, differing, subopt,
                            FixedMs(Median(row.TimesMs)), FixedMs(Percentile(row.TimesMs, 0.95)),
                            prepared ? FixedMs(preparations_.Ms) : "-", prepared ? MbText(preparations_.LargestBytes) : "-");
    }
    return text;
}

std::string TScenSummary::Json() const {
    std::string text;
    for (const TRow& row : rows_) {
        TJson line;
        line["summary"] = true;
        line["search"] = std::string(row.Search->CliName);
        AddVerdicts(line, row);
        line["median_ms"] = Median(row.TimesMs);
        line["p95_ms"] = Percentile(row.TimesMs, 0.95);
        AddPreparations(line, row);
        text += SpacedJson(line) + "\n";
    }
    return text;
}

std::string TScenSummary::SetHeader(size_t labelWidth) {
    // The map column is two wider than the widest label, so the labels never touch the search
    // column.
    return Padded("map", labelWidth + 2, false) +
           SummaryLine("search", "problems", "blocked", "optimal", "differing", "mean_subopt", "mean_ms", "p95_ms",
                       "prep_ms", "prep_mb");
}

std::string TScenSummary::SetRows(const std::string& label, size_t labelWidth) const {
    std::string text;
    for (const TRow& row : rows_) {
        const auto [optimal, differing, subopt] = Verdicts(row);
        const bool prepared = ShowsPreparations(row);
        text += Padded(label, labelWidth + 2, false) +
                SummaryLine(std::string(row.Search->CliName), std::to_string(row.Verdicts.Run() - row.Verdicts[TVerdict::Blocked]),
                            std::to_string(row.Verdicts[TVerdict::Blocked]), optimal, differing, subopt,
                            FixedMs(Mean(row.TimesMs)), FixedMs(Percentile(row.TimesMs, 0.95)),
                            prepared ? FixedMs(preparations_.Ms) : "-", prepared ? MbText(preparations_.LargestBytes) : "-");
    }
    return text;
}

std::string TScenSummary::SetJson(const std::string& label, int32_t setMaps) const {
    std::string text;
    for (const TRow& row : rows_) {
        TJson line;
        // A positive setMaps marks the line as the whole set's and gives its map count; otherwise
        // the label names a single map.
        if (setMaps > 0) {
            line["set"] = true;
            line["maps"] = setMaps;
        } else {
            line["map"] = label;
        }
        line["search"] = std::string(row.Search->CliName);
        AddVerdicts(line, row);
        line["mean_ms"] = Mean(row.TimesMs);
        line["p95_ms"] = Percentile(row.TimesMs, 0.95);
        AddPreparations(line, row);
        text += SpacedJson(line) + "\n";
    }
    return text;
}

}  // namespace kestrow::cli
