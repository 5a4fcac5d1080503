#include "MapRun.h"

#include "AnyMapFile.h"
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

// Only an XSB file has levels, boxes and goals to choose from.
void CheckChoiceFits(TMapFileKind kind, const TMapChoice& choice) {
    if (kind == TMapFileKind::Scenario)
        throw EMapFileError("a scenario file holds problems, not a map; run them with 'kestrow-cli scen'");
    if (kind == TMapFileKind::XsbLevels) return;
    const char* option = choice.Level ? "--level" : choice.Box ? "--box" : choice.Goal ? "--goal" : nullptr;
    if (option) throw EMapFileError(std::string(option) + " applies to XSB levels only, not to " + KindName(kind));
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

TMapData OpenMapFile(const std::string& fileName, const TMapChoice& choice) {
    // The window's reader, with the level, the box and the goal the options choose.
    // The file is read once: its format decides which options fit before it is opened.
    const TMapFileText file = ReadMapFileText(fileName);
    CheckChoiceFits(file.Kind, choice);
    const auto level = [&](const TXsbCollection&) { return std::optional<int32_t>(choice.Level.value_or(1)); };
    TMapData map = OpenAnyMapFile(file, kDefaultMapWidth, kDefaultMapHeight, level, {choice.Box, choice.Goal})->Map;
    PlacePoint(map, choice.From, map.SokoPos, "start point");
    PlacePoint(map, choice.To, map.TargetPos, "end point");
    return map;
}

}  // namespace kestrow::cli
