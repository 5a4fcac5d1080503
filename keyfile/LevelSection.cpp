/*
 * Converts the [Level] section between a level's items and key text. Writing joins points as "X,Y"
 * entries with ';' between them, and reading splits them back. ReadLevelKeys then checks the
 * points with CheckLevelItems, the same check WriteMapKeys runs before a save, so a read level and
 * a saved level obey the same rules.
 */
#include "LevelSection.h"

#include <algorithm>

#include "IntegerText.h"
#include "MapFileError.h"
#include "RecordChecks.h"
#include "myIniFiles.h"

namespace kestrow {

namespace {

// An empty list gives an empty string, which ReadPoints reads back as no points.
std::string PointsText(const std::vector<TPoint>& points) {
    std::string text;
    for (const TPoint p : points) {
        if (!text.empty()) text += ';';
        text += std::to_string(p.X) + ',' + std::to_string(p.Y);
    }
    return text;
}

// X is named the row and Y the column, matching the "row,column" order of the keys.
std::string CellName(TPoint p) { return "row " + std::to_string(p.X) + ", column " + std::to_string(p.Y); }

// "4,4;5,6" as points. More entries than the map has cells cannot be a level's, and are refused
// before they are read.
std::vector<TPoint> ReadPoints(const std::string& text, const char* key, const TMapData& map) {
    std::vector<TPoint> points;
    if (text.empty()) return points;
    // "1,2;3,4" has one semicolon and so 2 entries. Counting first bounds the reserve below by the
    // map's cell count.
    const size_t entries = size_t(std::count(text.begin(), text.end(), ';')) + 1;
    if (entries > size_t(map.Width) * size_t(map.Height))
        throw EMapFileError(std::string(key) + " lists " + std::to_string(entries) + " cells; the map has " +
                            std::to_string(int64_t(map.Width) * map.Height));
    points.reserve(entries);
    size_t start = 0;
    // The loop runs while start is at or before the end, so a trailing ';' yields an empty last
    // entry. "1,2;" therefore throws.
    while (start <= text.size()) {
        // A missing ';' (npos) becomes the text's end, and start then moves past the end, which
        // ends the loop.
        const size_t end = std::min(text.find(';', start), text.size());
        const std::string_view entry = std::string_view(text).substr(start, end - start);
        const size_t comma = entry.find(',');
        // The row is parsed only when a comma exists, and the column only when the row parsed. Any
        // failure leaves col empty and yields the one message, which quotes at most 40 characters
        // of the entry.
        const std::optional<int32_t> row = comma == std::string_view::npos ? std::nullopt : ParseInteger(entry.substr(0, comma));
        const std::optional<int32_t> col = row ? ParseInteger(entry.substr(comma + 1)) : std::nullopt;
        if (!col)
            throw EMapFileError(std::string(key) + " holds \"" + std::string(entry.substr(0, 40)) +
                                "\" where a cell \"row,column\" belongs");
        points.push_back({*row, *col});
        start = end + 1;
    }
    return points;
}

void CheckList(const std::vector<TPoint>& points, const char* what, const char* plural, const TMapData& map) {
    std::vector<int64_t> cells;
    cells.reserve(points.size());
    for (const TPoint p : points) {
        if (!OnMap(p, map))
            throw EMapFileError(std::string("The ") + what + " at " + CellName(p) + " is off the map of " +
                                std::to_string(map.Height) + " rows of " + std::to_string(map.Width) + " columns");
        // Each cell gets one number, X * Width + Y: on a map 10 wide, (2,3) becomes 23, and 23 /
        // 10, 23 % 10 give 2, 3 back.
        cells.push_back(int64_t(p.X) * map.Width + p.Y);
    }
    std::sort(cells.begin(), cells.end());
    // After sorting, equal cells sit side by side, and the first pair found is the lowest
    // duplicated cell.
    if (const auto twice = std::adjacent_find(cells.begin(), cells.end()); twice != cells.end())
        throw EMapFileError(std::string("Two ") + plural + " stand at " +
                            CellName({int32_t(*twice / map.Width), int32_t(*twice % map.Width)}));
}

}  // namespace

std::vector<std::pair<std::string, std::string>> LevelKeys(const TLevelItems& level) {
    // The order here is the order the keys are written.
    return {{"Title", level.Title}, {"OtherBoxes", PointsText(level.OtherBoxes)}, {"Goals", PointsText(level.Goals)}};
}

// This list must name the same keys as LevelKeys: WriteMapKeys removes exactly these when a map
// has no level items.
std::vector<std::string> LevelKeyNames() { return {"Title", "OtherBoxes", "Goals"}; }

TLevelItems ReadLevelKeys(const TMyIniFile& file, const TMapData& map) {
    TLevelItems level;
    // A missing key reads as an empty string, and so as an empty list or title.
    level.Title = file.ReadString(kLevelSection, "Title", "");
    level.OtherBoxes = ReadPoints(file.ReadString(kLevelSection, "OtherBoxes", ""), "OtherBoxes", map);
    level.Goals = ReadPoints(file.ReadString(kLevelSection, "Goals", ""), "Goals", map);
    // The record handed to the check carries only the sizes, BoxPos and the level, not the cell
    // rows.
    TMapData checked;
    checked.Width = map.Width;
    checked.Height = map.Height;
    checked.BoxPos = map.BoxPos;
    checked.Level = level;
    CheckLevelItems(checked);
    return level;
}

void CheckLevelItems(const TMapData& map) {
    CheckList(map.Level.OtherBoxes, "box", "boxes", map);
    CheckList(map.Level.Goals, "goal", "goals", map);
    // Goals may share a cell with boxes or with BoxPos; only two boxes, two goals, or another box
    // on BoxPos are refused.
    if (std::find(map.Level.OtherBoxes.begin(), map.Level.OtherBoxes.end(), map.BoxPos) != map.Level.OtherBoxes.end())
        throw EMapFileError("Two boxes stand at " + CellName(map.BoxPos));
}

}  // namespace kestrow
