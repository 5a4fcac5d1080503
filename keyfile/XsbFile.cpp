#include "MapFile.h"

#include "FileIO.h"
#include "MapChecks.h"
#include "RecordChecks.h"
#include "TextLines.h"

namespace {

// One character for whatever points share a cell. The box hides the man, as it would
// in a level where the man stands beside it; on the end point the box or the man shows
// as "*" or "+", and all three together show as the box on the end point.
char PointCharacter(bool man, bool box, bool target) {
    if (box) return target ? '*' : '$';
    if (man) return target ? '+' : '@';
    return '.';
}

}  // namespace

std::vector<std::string> XsbLines(const TMapData& map) {
    kestrow::CheckMapShape(map);
    const std::string border(size_t(map.Width) + 2, '#');
    std::vector<std::string> lines;
    lines.reserve(size_t(map.Height) + 2);
    lines.push_back(border);
    for (int32_t r = 0; r < map.Height; ++r) {
        std::string line = border;
        for (int32_t c = 0; c < map.Width; ++c)
            if (map.Map[size_t(r)][size_t(c)] == 1) line[size_t(c) + 1] = ' ';
        lines.push_back(std::move(line));
    }
    lines.push_back(border);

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
        lines[size_t(point.X) + 1][size_t(point.Y) + 1] =
            PointCharacter(at(point, map.SokoPos), box[index(point)] != 0, goal[index(point)] != 0);
    }
    if (!map.Level.Title.empty()) lines.push_back("Title: " + map.Level.Title);
    return lines;
}

void SaveXsbFile(const std::string& fileName, const TMapData& map) {
    kestrow::WriteFileText(fileName, kestrow::JoinLinesCrLf(XsbLines(map)));
}
