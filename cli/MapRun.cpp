#include "MapRun.h"

#include "FileIO.h"
#include "GridBenchmarkMap.h"
#include "MapFile.h"
#include "MapDefaults.h"
#include "MapFileKind.h"
#include "XsbLevels.h"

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
    // The text tells the formats apart; the key file reader of a Kestrow map reads the file itself.
    // A file that is not there is reported as the window reports a missing map file.
    std::string text;
    const TMapFileKind kind = ReadFileText(fileName, text) ? MapFileKindOf(fileName, text) : TMapFileKind::KestrowMap;
    CheckChoiceFits(kind, choice);
    TMapData map;
    if (kind == TMapFileKind::GridBenchmarkMap) {
        map = ParseGridBenchmarkMap(text, fileName);
    } else if (kind == TMapFileKind::XsbLevels) {
        map = XsbLevelMap(ParseXsb(text, fileName), choice.Level.value_or(1), {choice.Box, choice.Goal}).Map;
    } else {
        map = LoadMapFile(fileName, kDefaultMapWidth, kDefaultMapHeight);
    }
    PlacePoint(map, choice.From, map.SokoPos, "start point");
    PlacePoint(map, choice.To, map.TargetPos, "end point");
    return map;
}

}  // namespace kestrow::cli
