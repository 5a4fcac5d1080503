#include "LevelBoxes.h"

#include <algorithm>

#include "RecordChecks.h"

namespace kestrow {

namespace {

bool ReadingOrder(TPoint a, TPoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; }

bool Holds(const std::vector<TPoint>& list, TPoint p) { return std::find(list.begin(), list.end(), p) != list.end(); }

bool Remove(std::vector<TPoint>& list, TPoint p) {
    const auto at = std::find(list.begin(), list.end(), p);
    if (at == list.end()) return false;
    list.erase(at);
    return true;
}

}  // namespace

const TMapData& LevelSearchMap(const TMapData& map, TMapData& copy) {
    if (map.Level.OtherBoxes.empty()) return map;
    copy.Width = map.Width;
    copy.Height = map.Height;
    copy.SokoPos = map.SokoPos;
    copy.BoxPos = map.BoxPos;
    copy.TargetPos = map.TargetPos;
    copy.Map = map.Map;
    copy.Level = {};
    for (const TPoint box : map.Level.OtherBoxes)
        if (OnMap(box, map) && !(box == map.BoxPos)) copy.Map[size_t(box.X)][size_t(box.Y)] = 0;
    return copy;
}

int32_t BoxCount(const TMapData& map) {
    return int32_t(map.Level.OtherBoxes.size()) + (IsPlaced(map.BoxPos) ? 1 : 0);
}

int32_t ChosenBoxNumber(const TMapData& map) {
    if (!IsPlaced(map.BoxPos)) return 0;
    const auto before = std::count_if(map.Level.OtherBoxes.begin(), map.Level.OtherBoxes.end(),
                                      [&](TPoint box) { return ReadingOrder(box, map.BoxPos); });
    return int32_t(before) + 1;
}

std::string ChosenBoxNote(const TMapData& map) {
    if (map.Level.OtherBoxes.empty() || !IsPlaced(map.BoxPos)) return "";
    return "Box " + std::to_string(ChosenBoxNumber(map)) + " of " + std::to_string(BoxCount(map)) + " chosen";
}

bool IsOtherBox(const TMapData& map, TPoint cell) { return Holds(map.Level.OtherBoxes, cell); }

TCellMask GoalMask(const TMapData& map) {
    if (!map.Level.Goals.empty()) return TCellMask(map.Width, map.Height, map.Level.Goals);
    TCellMask goals(map.Width, map.Height);
    goals.Set(map.TargetPos, true);
    return goals;
}

bool AllOnGoals(const TMapData& map, const std::vector<TPoint>& boxes) {
    const TCellMask goals = GoalMask(map);
    return std::all_of(boxes.begin(), boxes.end(), [&](TPoint box) { return goals[box]; });
}

bool ChooseOtherBox(TMapData& map, TPoint cell) {
    std::vector<TPoint>& others = map.Level.OtherBoxes;
    if (!Remove(others, cell)) return false;
    if (IsPlaced(map.BoxPos)) others.insert(std::upper_bound(others.begin(), others.end(), map.BoxPos, ReadingOrder), map.BoxPos);
    map.BoxPos = cell;
    return true;
}

bool ClearLevelCell(TMapData& map, TPoint cell, bool goalsToo) {
    const bool box = Remove(map.Level.OtherBoxes, cell);
    const bool goal = goalsToo && Remove(map.Level.Goals, cell);
    return box || goal;
}

}  // namespace kestrow
