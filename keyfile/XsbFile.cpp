#include "MapFile.h"

#include <algorithm>

#include "FileIO.h"
#include "MapChecks.h"
#include "RecordChecks.h"
#include "TextLines.h"

namespace kestrow {

namespace {

// One character for whatever points share a cell. The box hides the man, as it would
// in a level where the man stands beside it; on the end point the box or the man shows
// as "*" or "+", and all three together show as the box on the end point.
char PointCharacter(bool man, bool box, bool target) {
    if (box) return target ? '*' : '$';
    if (man) return target ? '+' : '@';
    return '.';
}

bool IsWall(const TMapData& map, int32_t r, int32_t c) { return map.Map[size_t(r)][size_t(c)] != 1; }

// The walls that the level's file left outside.
std::vector<bool> OutsideOfShape(const TMapData& map, const TLevelShape& shape) {
    std::vector<bool> outside(size_t(map.Width) * size_t(map.Height), false);
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c)
            outside[size_t(r) * map.Width + c] = IsWall(map, r, c) && shape.IsOutside(r, c);
    return outside;
}

// The walls that touch no other cell, not even at a corner, and that the map's edge reaches
// through such walls alone: the blank around a level kept as a map. A flood fill from the edge.
std::vector<bool> OutsideOfBareWalls(const TMapData& map) {
    const int32_t w = map.Width, h = map.Height;
    const auto alone = [&](int32_t r, int32_t c) {
        for (int32_t dr = -1; dr <= 1; ++dr)
            for (int32_t dc = -1; dc <= 1; ++dc)
                if (kestrow::InGrid({r + dr, c + dc}, w, h) && !IsWall(map, r + dr, c + dc)) return false;
        return true;
    };
    std::vector<bool> outside(size_t(w) * size_t(h), false);
    std::vector<TPoint> open;
    const auto enter = [&](int32_t r, int32_t c) {
        if (!kestrow::InGrid({r, c}, w, h) || outside[size_t(r) * w + c] || !IsWall(map, r, c) || !alone(r, c)) return;
        outside[size_t(r) * w + c] = true;
        open.push_back({r, c});
    };
    for (int32_t r = 0; r < h; ++r) enter(r, 0), enter(r, w - 1);
    for (int32_t c = 0; c < w; ++c) enter(0, c), enter(h - 1, c);
    while (!open.empty()) {
        const TPoint p = open.back();
        open.pop_back();
        enter(p.X - 1, p.Y), enter(p.X + 1, p.Y), enter(p.X, p.Y - 1), enter(p.X, p.Y + 1);
    }
    return outside;
}

// Which walls a level leaves blank: those its file left outside, when it came from one.
std::vector<bool> OutsideCells(const TMapData& map) {
    return map.Level.Shape ? OutsideOfShape(map, *map.Level.Shape) : OutsideOfBareWalls(map);
}

// A level's rows end at their last cell that is not blank, and the rows before the first
// such row and after the last are left out, as a level file writes them: so the level reads
// back with the same size and writes again the same.
void TrimLevelRows(std::vector<std::string>& rows) {
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    const auto empty = [](const std::string& row) { return row.empty(); };
    rows.erase(std::find_if_not(rows.rbegin(), rows.rend(), empty).base(), rows.end());
    rows.erase(rows.begin(), std::find_if_not(rows.begin(), rows.end(), empty));
}

// A line is read as a level row only when it holds a wall, and a blank line ends the level. A
// row without a wall (a blank row, or goals alone, of a part the file left outside) is joined
// to the row before it, or the first to the row after, with '|' in the run-length way, floors
// as '-': the level then reads back row for row.
void JoinRowsWithoutWalls(std::vector<std::string>& rows) {
    const auto hasWall = [](const std::string& row) { return row.find('#') != std::string::npos; };
    const auto firstWithWall = std::find_if(rows.begin(), rows.end(), hasWall);
    if (firstWithWall == rows.end()) return;
    const auto asRunLength = [](std::string row) {
        std::replace(row.begin(), row.end(), ' ', '-');
        return row;
    };
    std::vector<std::string> lines;
    std::string leading;
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        if (row < firstWithWall) {
            leading += asRunLength(*row) + "|";
        } else if (hasWall(*row)) {
            lines.push_back(leading.empty() ? *row : leading + asRunLength(*row));
            leading.clear();
        } else {
            if (lines.back().find('|') == std::string::npos) lines.back() = asRunLength(lines.back());
            lines.back() += "|" + asRunLength(*row);
        }
    }
    rows = std::move(lines);
}

}  // namespace

std::vector<std::string> XsbLines(const TMapData& map) {
    kestrow::CheckMapShape(map);
    // A level is written as its file gave it; a map drawn here inside a frame of walls.
    const bool level = map.Level.Shape || !map.Level.Empty();
    const size_t frame = level ? 0 : 1;
    const std::string border(size_t(map.Width) + 2 * frame, '#');
    std::vector<std::string> lines;
    lines.reserve(size_t(map.Height) + 2 * frame);
    if (frame) lines.push_back(border);
    const std::vector<bool> outside = level ? OutsideCells(map) : std::vector<bool>();
    for (int32_t r = 0; r < map.Height; ++r) {
        std::string line = border;
        for (int32_t c = 0; c < map.Width; ++c)
            if (map.Map[size_t(r)][size_t(c)] == 1 || (level && outside[size_t(r) * map.Width + c]))
                line[size_t(c) + frame] = ' ';
        lines.push_back(std::move(line));
    }
    if (frame) lines.push_back(border);

    const auto onMap = [&](TPoint p) { return kestrow::InGrid(p, map.Width, map.Height); };
    const auto at = [&](TPoint cell, TPoint point) { return onMap(point) && point == cell; };
    // A level's goals are its own: the end point is then one of them or a plain cell, and
    // writing it as a goal would add one.
    const std::vector<TPoint>& goals = map.Level.Goals;
    const bool levelGoals = !goals.empty();
    std::vector<char> box(size_t(map.Width) * size_t(map.Height), 0), goal(box.size(), 0);
    const auto index = [&](TPoint p) { return size_t(p.X) * size_t(map.Width) + size_t(p.Y); };
    std::vector<TPoint> marked{map.SokoPos, map.BoxPos};
    if (!levelGoals) marked.push_back(map.TargetPos);
    for (const TPoint p : map.Level.OtherBoxes)
        if (onMap(p)) box[index(p)] = 1, marked.push_back(p);
    for (const TPoint p : goals)
        if (onMap(p)) goal[index(p)] = 1, marked.push_back(p);
    if (onMap(map.BoxPos)) box[index(map.BoxPos)] = 1;
    if (!levelGoals && onMap(map.TargetPos)) goal[index(map.TargetPos)] = 1;
    // A point's character also takes the place of a wall.
    for (const TPoint point : marked) {
        if (!onMap(point)) continue;
        lines[size_t(point.X) + frame][size_t(point.Y) + frame] =
            PointCharacter(at(point, map.SokoPos), box[index(point)] != 0, goal[index(point)] != 0);
    }
    if (level) {
        TrimLevelRows(lines);
        JoinRowsWithoutWalls(lines);
    }
    if (!map.Level.Title.empty()) lines.push_back("Title: " + map.Level.Title);
    return lines;
}

void SaveXsbFile(const std::string& fileName, const TMapData& map) {
    kestrow::WriteFileText(fileName, kestrow::JoinLinesCrLf(XsbLines(map)));
}

}  // namespace kestrow
