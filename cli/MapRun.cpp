#include "MapRun.h"

#include <algorithm>
#include <chrono>

#include "FileIO.h"
#include "GridBenchmarkMap.h"
#include "MapFile.h"
#include "MapFileKind.h"
#include "XsbLevels.h"

namespace kestrow::cli {

namespace {

bool Placed(TPoint p) { return p.X >= 0 && p.Y >= 0; }

// A result record sized for the map, as the window keeps it.
TSearchedMap FreshResult(const TMapData& map) {
    TSearchedMap result;
    result.Width = map.Width;
    result.Height = map.Height;
    result.Cells.assign(size_t(map.Height), std::vector<TPoint>(size_t(map.Width), TPoint{0, 0}));
    return result;
}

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

std::string MissingPoints(const TMapData& map, TSearchKind kind) {
    std::vector<std::string> missing;
    if (!Placed(map.SokoPos)) missing.push_back("the start point");
    if (kind == TSearchKind::Push && !Placed(map.BoxPos)) missing.push_back("the box");
    if (!Placed(map.TargetPos)) missing.push_back("the end point");
    if (missing.empty()) return "";
    std::string text = missing.front();
    for (size_t i = 1; i < missing.size(); ++i) text += (i + 1 == missing.size() ? " and " : ", ") + missing[i];
    return text + (missing.size() == 1 ? " is" : " are") + " not placed";
}

TSearchRun RunSearch(const TMapData& map, const TSearchEntry& search, bool movesFirst, int32_t repeat) {
    using Clock = std::chrono::steady_clock;
    TSearchRun run;
    run.TimesMs.reserve(size_t(std::max(repeat, 1)));
    for (int32_t i = 0; i < std::max(repeat, 1); ++i) {
        // A fresh record each time, so that every run does the same work as the first.
        run.Result = FreshResult(map);
        const Clock::time_point t0 = Clock::now();
        run.Found = search.Run(map, run.Result, movesFirst);
        const Clock::time_point t1 = Clock::now();
        run.TimesMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    run.MedianMs = Median(run.TimesMs);
    return run;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + middle);
    return (lower + upper) / 2;
}

int32_t MoveSteps(TSearchKind kind, const TSearchedMap& result) {
    return kind == TSearchKind::Push ? int32_t(result.PathText.size()) : result.Steps;
}

}  // namespace kestrow::cli
