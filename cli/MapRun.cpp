#include "MapRun.h"

#include "AnyMapFile.h"
#include "Console.h"
#include "Interrupt.h"
#include "LevelBoxes.h"
#include "MapDefaults.h"
#include "MapFile.h"

namespace kestrow::cli {

namespace {

const char* KindName(TMapFileKind kind) {
    switch (kind) {
        case TMapFileKind::KestrowMap: return "a Kestrow map file";
        case TMapFileKind::GridBenchmarkMap: return "a grid benchmark map";
        case TMapFileKind::Scenario: return "a scenario file";
        case TMapFileKind::XsbLevels: return "an XSB file";
    }
    return "this file";
}

// Only an XSB file has levels to choose from.
void CheckChoiceFits(TMapFileKind kind, const TMapChoice& choice) {
    if (kind == TMapFileKind::Scenario)
        throw EMapFileError("a scenario file holds problems, not a map; run them with 'kestrow-cli scen'");
    if (kind != TMapFileKind::XsbLevels && choice.Level)
        throw EMapFileError(std::string("--level applies to XSB levels only, not to ") + KindName(kind));
}

void PlacePoint(TMapData& map, const std::optional<TPoint>& chosen, TPoint& point, const char* what) {
    if (!chosen) return;
    const TPoint p = *chosen;
    if (p.X >= map.Height || p.Y >= map.Width)
        throw EMapFileError(std::string("The ") + what + " at row " + std::to_string(p.X) + ", column " +
                            std::to_string(p.Y) + " is off the map, which has " + std::to_string(map.Height) +
                            " rows of " + std::to_string(map.Width) + " columns");
    point = p;
}

}  // namespace

TMapData OpenMapFile(const std::string& fileName, const TMapChoice& choice, std::string* solution) {
    // The window's reader, with the level, the box and the goal the options choose.
    // The file is read once: its format decides which options fit before it is opened.
    // Ctrl+C stops a read that waits for a pipe's writer, as it stops a search.
    const TMapFileText file = ReadMapFileText(fileName, &InterruptFlag());
    CheckChoiceFits(file.Kind, choice);
    const auto level = [&](const TXsbCollection&) { return std::optional<int32_t>(choice.Level.value_or(1)); };
    // An XSB level's --box and --goal choose among its own boxes and goals; on any other map
    // they place the box and the end point.
    const bool xsb = file.Kind == TMapFileKind::XsbLevels;
    TOpenedMap opened = *OpenAnyMapFile(file, kDefaultMapWidth, kDefaultMapHeight, level,
                                        xsb ? TXsbChoice{choice.Box, choice.Goal} : TXsbChoice{});
    // A solution the file spoils is no reason to refuse the level: it is named on stderr.
    if (!opened.SolutionWarning.empty()) ReportFileError(fileName, opened.SolutionWarning);
    if (solution) *solution = std::move(opened.Solution);
    TMapData map = std::move(opened.Map);
    // On a map that keeps a level's boxes, --box on one of them chooses it.
    if (!xsb && !(choice.Box && ChooseOtherBox(map, *choice.Box))) {
        if (choice.Box) ClearLevelCell(map, *choice.Box, false);
        PlacePoint(map, choice.Box, map.BoxPos, "box");
        PlacePoint(map, choice.Goal, map.TargetPos, "end point");
    }
    PlacePoint(map, choice.From, map.SokoPos, "start point");
    PlacePoint(map, choice.To, map.TargetPos, "end point");
    return map;
}

}  // namespace kestrow::cli
