/*
 * Turns a TRunReport into the tool's output forms: a key=value line, a JSON object per line, and a
 * fixed-width bench table row with its header. FiguresOf reduces a run to optional counts shared
 * by every form, so a run that found nothing prints "-" in text and null in JSON. Costs use the
 * shortest round-tripping text except for diagonal sums in the table, and JSON paths are reversed
 * into start-first order.
 */
#include "OutputFormat.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "JsonText.h"
#include "LevelBoxes.h"
#include "RecordChecks.h"
#include "TableText.h"

namespace kestrow::cli {

namespace {

// The figures of a run: none when nothing was found, no pushes for a move search.
struct TFigures {
    std::optional<int32_t> Nodes, Moves, Pushes, Steps;
};

// Every figure stays empty unless the run found a path, so callers print dashes or nulls for all
// four together.
TFigures FiguresOf(const TRunReport& report) {
    TFigures figures;
    const TSearchReport& run = report.Outcome.Report;
    if (!run.Found) return figures;
    figures.Nodes = run.Figures.SearchedNodes;
    figures.Moves = run.Figures.MoveSteps;
    figures.Pushes = run.Figures.PushSteps;
    figures.Steps = report.Outcome.Result.Steps;
    return figures;
}

TJson JsonPair(TPoint p) { return TJson::array({p.X, p.Y}); }

std::string OrDash(std::optional<int32_t> value) { return value ? std::to_string(*value) : "-"; }

// The shortest text that reads back as the same double.
std::string CostText(double cost) {
    char text[64];
    // std::to_chars without a precision gives the shortest text that parses back to the same
    // double, so 0.1 prints as "0.1".
    return std::string(text, std::to_chars(text, text + sizeof text, cost).ptr);
}

// A cost that sums diagonals, with three decimals so that the column stays aligned; a count of
// moves or pushes as it is.
std::string BenchCostText(const TSearchReport& run, double cost) {
    // When Figures.Cost tests false the cost is printed in shortest form; otherwise with three
    // decimals, so 2.41421356 becomes "2.414".
    if (!run.Figures.Cost) return CostText(cost);
    char text[40];
    std::snprintf(text, sizeof text, "%.3f", cost);
    return text;
}

// Both need at least one time in TimesMs: dereferencing the end of an empty range is undefined.
double MinMs(const TSearchReport& run) { return *std::min_element(run.TimesMs.begin(), run.TimesMs.end()); }
double MaxMs(const TSearchReport& run) { return *std::max_element(run.TimesMs.begin(), run.TimesMs.end()); }

// The path's cells from where it starts, that cell first: the engine lists them last first,
// without it.
TJson JsonPath(const TRunReport& report) {
    // Push searches trace the box and move searches the man, so the start cell comes from BoxPos
    // or SokoPos. With the box at (2,3) and Path [(2,6),(2,5),(2,4)], the JSON is
    // [[2,3],[2,4],[2,5],[2,6]].
    const bool push = report.Outcome.Report.Search->Kind == TSearchKind::Push;
    TJson path = TJson::array({JsonPair(push ? report.Map.BoxPos : report.Map.SokoPos)});
    const std::vector<TPoint>& cells = report.Outcome.Result.Path;
    for (auto p = cells.rbegin(); p != cells.rend(); ++p) path.push_back(JsonPair(*p));
    return path;
}

TJson OrNull(std::optional<int32_t> value) { return value ? TJson(*value) : TJson(); }

std::string JsonCells(const TSearchedMap& result) {
    std::string json = "[";
    // Each row is dumped as soon as it is built and joined with commas, so the grid is never held
    // as one TJson value.
    for (int32_t r = 0; r < result.Height; ++r) {
        TJson row = TJson::array();
        for (int32_t c = 0; c < result.Width; ++c) row.push_back(JsonPair(result.Cells[size_t(r)][size_t(c)]));
        json += (r ? "," : "") + row.dump();
    }
    return json + "]";
}

constexpr size_t kSearchWidth = 13;  // "push-astar/BM"
constexpr size_t kCostWidth = 11;
constexpr size_t kNumberWidth = 9;
constexpr size_t kMsWidth = 12;

std::string TableLine(const std::string& map, const std::string& search, const std::string& found,
                      const std::string& nodes, const std::string& moves, const std::string& pushes,
                      const std::string& cost, const std::string& minMs, const std::string& medianMs,
                      const std::string& maxMs, const std::string& best, size_t mapWidth) {
    // Text columns are left-aligned and numbers right-aligned; "found" needs no gap after it
    // because each right-aligned number of width 9 brings its own leading spaces, and the two
    // spaces before cost plus its width of 9 make up kCostWidth.
    std::string line = Padded(map, mapWidth, false) + "  " + Padded(search, kSearchWidth, false) + "  " +
                       Padded(found, 5, false) + Padded(nodes, kNumberWidth, true) + Padded(moves, kNumberWidth, true) +
                       Padded(pushes, kNumberWidth, true) + "  " + Padded(cost, kCostWidth - 2, true) +
                       Padded(minMs, kMsWidth, true) + Padded(medianMs, kMsWidth, true) + Padded(maxMs, kMsWidth, true);
    // The best column is added only when the comparison names something, so unmarked rows end
    // without trailing spaces.
    if (!best.empty()) line += "  " + best;
    return line + "\n";
}

}  // namespace

std::string PlainLine(const TRunReport& report) {
    const TSearchOutcome& outcome = report.Outcome;
    const bool found = outcome.Report.Found;
    const TFigures figures = FiguresOf(report);
    std::string line = "file=" + report.File;
    line += std::string(" found=") + (found ? "yes" : "no");
    line += " nodes=" + OrDash(figures.Nodes);
    line += " moves=" + OrDash(figures.Moves);
    line += " pushes=" + OrDash(figures.Pushes);
    // A run that found nothing prints "-" for cost and path instead of reading the result.
    line += " cost=" + (found ? CostText(outcome.Result.Cost) : std::string("-"));
    line += " time_ms=" + FixedMs(outcome.Report.Ms);
    line += " path=" + (found ? outcome.Result.PathText : std::string("-"));
    return line + "\n";
}

std::string PlainCells(const TSearchedMap& result) {
    std::string text;
    for (int32_t r = 0; r < result.Height; ++r) {
        text += " ";
        for (int32_t c = 0; c < result.Width; ++c) {
            const TPoint p = result.Cells[size_t(r)][size_t(c)];
            text += " " + std::to_string(p.X) + "," + std::to_string(p.Y);
        }
        text += "\n";
    }
    return text;
}

std::string JsonLine(const TRunReport& report, bool withCells, bool withMarks) {
    const TSearchReport& run = report.Outcome.Report;
    const TSearchedMap& result = report.Outcome.Result;
    const TFigures figures = FiguresOf(report);

    TJson fields;  // every field after "file"
    fields["search"] = std::string(run.Search->CliName);
    // Only push searches have a mode; move searches still carry the key, as null.
    fields["mode"] = run.Search->Kind == TSearchKind::Push ? TJson(std::string(ModeName(run.MovesFirst))) : TJson();
    if (const TMapData& map = report.Map; !map.Level.Empty()) {
        // A level's box and goal are named by cell and by number among the level's own.
        const auto& goals = map.Level.Goals;
        const auto goal = std::find(goals.begin(), goals.end(), map.TargetPos);
        fields["box"] = IsPlaced(map.BoxPos) ? JsonPair(map.BoxPos) : TJson();
        fields["box_number"] = OrNull(IsPlaced(map.BoxPos) ? std::optional<int32_t>(ChosenBoxNumber(map)) : std::nullopt);
        fields["box_count"] = BoxCount(map);
        fields["goal"] = IsPlaced(map.TargetPos) ? JsonPair(map.TargetPos) : TJson();
        // The goal number counts from 1 among the level's goals, so a TargetPos equal to the third
        // goal gives 3; a target that is none of them gives null.
        fields["goal_number"] = goal == goals.end() ? TJson() : TJson(int32_t(goal - goals.begin()) + 1);
        fields["goal_count"] = int32_t(goals.size());
    }
    fields["found"] = run.Found;
    fields["searched_nodes"] = OrNull(figures.Nodes);
    fields["moves"] = OrNull(figures.Moves);
    fields["pushes"] = OrNull(figures.Pushes);
    fields["steps"] = OrNull(figures.Steps);
    fields["cost"] = run.Found ? TJson(result.Cost) : TJson();
    fields["time_ms"] = run.Ms;
    fields["min_ms"] = MinMs(run);
    fields["max_ms"] = MaxMs(run);
    fields["runs_ms"] = run.TimesMs;
    fields["path_text"] = run.Found ? TJson(result.PathText) : TJson();
    if (withMarks) {
        fields["fastest"] = run.Fastest;
        fields["fewest_nodes"] = run.FewestNodes;
    }
    fields["path"] = run.Found ? JsonPath(report) : TJson();
    // The file name is bytes, not text; the cells go out a row at a time, not held whole.
    std::string line = "{\"file\":" + JsonFileName(report.File) + "," + fields.dump().substr(1);
    if (withCells) {
        // The closing brace is removed so the cells array can be appended before the object is
        // closed again.
        line.pop_back();
        line += ",\"cells\":" + (run.Found ? JsonCells(result) : std::string("null")) + "}";
    }
    return line + "\n";
}

std::string BenchHeader(size_t mapWidth) {
    return TableLine("map", "search", "found", "nodes", "moves", "pushes", "cost", "min_ms", "median_ms", "max_ms",
                     "best", mapWidth);
}

std::string BenchRow(const TRunReport& report, size_t mapWidth) {
    const TSearchReport& run = report.Outcome.Report;
    const TFigures figures = FiguresOf(report);
    // run.Ms fills the median_ms column, between the smallest and largest of TimesMs.
    return TableLine(report.File, SearchLabel(*run.Search, run.MovesFirst, TSearchNaming::CliName),
                     run.Found ? "yes" : "no", OrDash(figures.Nodes), OrDash(figures.Moves), OrDash(figures.Pushes),
                     run.Found ? BenchCostText(run, report.Outcome.Result.Cost) : "-", FixedMs(MinMs(run)), FixedMs(run.Ms),
                     FixedMs(MaxMs(run)), ComparisonCells(run)[ccBest], mapWidth);
}

}  // namespace kestrow::cli
