#include "OutputFormat.h"

#include <optional>

#include "JsonText.h"
#include "TableText.h"

namespace kestrow::cli {

namespace {

// The figures of a run: none when nothing was found, no pushes for a move search.
struct TFigures {
    std::optional<int32_t> Nodes, Moves, Pushes, Steps;
};

TFigures FiguresOf(const TSearchOutcome& outcome) {
    TFigures figures;
    if (!outcome.Report.Found) return figures;
    figures.Nodes = outcome.Report.Figures.SearchedNodes;
    figures.Moves = outcome.Report.Figures.MoveSteps;
    figures.Pushes = outcome.Report.Figures.PushSteps;
    figures.Steps = outcome.Result.Steps;
    return figures;
}

std::string OrDash(std::optional<int32_t> value) { return value ? std::to_string(*value) : "-"; }

TJson JsonPair(TPoint p) { return TJson::array({p.X, p.Y}); }

TJson OrNull(std::optional<int32_t> value) { return value ? TJson(*value) : TJson(); }

std::string JsonCells(const TSearchedMap& result) {
    std::string json = "[";
    for (int32_t r = 0; r < result.Height; ++r) {
        TJson row = TJson::array();
        for (int32_t c = 0; c < result.Width; ++c) row.push_back(JsonPair(result.Cells[size_t(r)][size_t(c)]));
        json += (r ? "," : "") + row.dump();
    }
    return json + "]";
}

constexpr size_t kSearchWidth = 13;  // "push-astar/BM"
constexpr size_t kNumberWidth = 9;
constexpr size_t kMsWidth = 12;

std::string TableLine(const std::string& map, const std::string& search, const std::string& found,
                      const std::string& nodes, const std::string& moves, const std::string& pushes,
                      const std::string& ms, const std::string& best, size_t mapWidth) {
    std::string line = Padded(map, mapWidth, false) + "  " + Padded(search, kSearchWidth, false) + "  " +
                       Padded(found, 5, false) + Padded(nodes, kNumberWidth, true) + Padded(moves, kNumberWidth, true) +
                       Padded(pushes, kNumberWidth, true) + Padded(ms, kMsWidth, true);
    if (!best.empty()) line += "  " + best;
    return line + "\n";
}

}  // namespace

std::string PlainLine(const std::string& file, const TSearchOutcome& outcome) {
    const bool found = outcome.Report.Found;
    const TFigures figures = FiguresOf(outcome);
    std::string line = "file=" + file;
    line += std::string(" found=") + (found ? "yes" : "no");
    line += " nodes=" + OrDash(figures.Nodes);
    line += " moves=" + OrDash(figures.Moves);
    line += " pushes=" + OrDash(figures.Pushes);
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

std::string JsonLine(const std::string& file, const TSearchOutcome& outcome, bool withCells, bool withMarks) {
    const TSearchReport& run = outcome.Report;
    const TSearchedMap& result = outcome.Result;
    const TFigures figures = FiguresOf(outcome);

    TJson fields;  // every field after "file"
    fields["search"] = std::string(run.Search->CliName);
    fields["mode"] = run.Search->Kind == TSearchKind::Push ? TJson(std::string(ModeName(run.MovesFirst))) : TJson();
    fields["found"] = run.Found;
    fields["SearchedNodes"] = OrNull(figures.Nodes);
    fields["moves"] = OrNull(figures.Moves);
    fields["pushes"] = OrNull(figures.Pushes);
    fields["Steps"] = OrNull(figures.Steps);
    fields["time_ms"] = run.Ms;
    fields["runs_ms"] = run.TimesMs;
    fields["PathText"] = run.Found ? TJson(result.PathText) : TJson();
    if (withMarks) {
        fields["fastest"] = run.Fastest;
        fields["fewest_nodes"] = run.FewestNodes;
    }
    fields["Path"] = TJson();
    if (run.Found) {
        fields["Path"] = TJson::array();
        for (const TPoint p : result.Path) fields["Path"].push_back(JsonPair(p));
    }
    // The file name is bytes, not text; the cells go out a row at a time, not held whole.
    std::string line = "{\"file\":" + JsonFileName(file) + "," + fields.dump().substr(1);
    if (withCells) {
        line.pop_back();
        line += ",\"Cells\":" + (run.Found ? JsonCells(result) : std::string("null")) + "}";
    }
    return line + "\n";
}

std::string BenchHeader(size_t mapWidth) {
    return TableLine("map", "search", "found", "nodes", "moves", "pushes", "median_ms", "best", mapWidth);
}

std::string BenchRow(const std::string& file, const TSearchOutcome& outcome, size_t mapWidth) {
    const TSearchReport& run = outcome.Report;
    const TFigures figures = FiguresOf(outcome);
    return TableLine(file, SearchLabel(*run.Search, run.MovesFirst, TSearchNaming::CliName), run.Found ? "yes" : "no",
                     OrDash(figures.Nodes), OrDash(figures.Moves), OrDash(figures.Pushes), FixedMs(run.Ms),
                     ComparisonCells(run)[ccBest], mapWidth);
}

}  // namespace kestrow::cli
