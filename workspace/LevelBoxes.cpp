#include "LevelBoxes.h"

#include <algorithm>

#include "RecordChecks.h"

namespace kestrow {

namespace {


bool Holds(const std::vector<TPoint>& list, TPoint p) { return std::find(list.begin(), list.end(), p) != list.end(); }

// Where BoxPos stands among the other boxes: the number of those numbered before it.
int32_t ChosenSlot(const TMapData& map) {
    const std::vector<TPoint>& others = map.Level.OtherBoxes;
    if (map.Level.ChosenSlot >= 0) return std::min(map.Level.ChosenSlot, int32_t(others.size()));
    if (!IsPlaced(map.BoxPos)) return int32_t(others.size());
    return int32_t(std::count_if(others.begin(), others.end(), [&](TPoint box) { return ReadingOrder(box, map.BoxPos); }));
}

// The other box at `at` goes; the chosen box moves up a number when it came after it.
void RemoveOtherBox(TLevelItems& level, std::vector<TPoint>::iterator at) {
    if (level.ChosenSlot > at - level.OtherBoxes.begin()) --level.ChosenSlot;
    level.OtherBoxes.erase(at);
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

int32_t ChosenBoxNumber(const TMapData& map) { return IsPlaced(map.BoxPos) ? ChosenSlot(map) + 1 : 0; }

void KeepBoxNumbers(TMapData& map) {
    if (!map.Level.OtherBoxes.empty()) map.Level.ChosenSlot = ChosenSlot(map);
}

std::string LevelItemsNote(const TMapData& map) {
    const std::vector<TPoint>& goals = map.Level.Goals;
    const int32_t boxes = BoxCount(map);
    if (boxes <= 1 && goals.size() <= 1) return "";
    // Short: the hint line holds it after the level's number and title.
    const std::string box = boxes == 0 ? "No box"
                            : !IsPlaced(map.BoxPos)
                                ? "No box chosen of " + std::to_string(boxes)
                                : "Box " + std::to_string(ChosenBoxNumber(map)) + " of " + std::to_string(boxes);
    const auto goal = std::find(goals.begin(), goals.end(), map.TargetPos);
    if (goal == goals.end()) return box + ", no goal";
    return box + ", goal " + std::to_string(goal - goals.begin() + 1) + " of " + std::to_string(goals.size());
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
    auto clicked = std::find(others.begin(), others.end(), cell);
    if (clicked == others.end()) return false;
    // Every box in the order of its number, the chosen one among them; the box clicked takes the
    // chosen box's part and its own number, and the box that was chosen keeps its number.
    if (IsPlaced(map.BoxPos)) {
        const auto slot = others.begin() + ChosenSlot(map);
        const bool after = clicked >= slot;
        const ptrdiff_t index = clicked - others.begin();
        others.insert(slot, map.BoxPos);
        clicked = others.begin() + index + (after ? 1 : 0);
    }
    map.Level.ChosenSlot = int32_t(clicked - others.begin());
    others.erase(clicked);
    map.BoxPos = cell;
    return true;
}

bool ClearLevelCell(TMapData& map, TPoint cell, bool goalsToo) {
    const auto box = std::find(map.Level.OtherBoxes.begin(), map.Level.OtherBoxes.end(), cell);
    const bool boxGone = box != map.Level.OtherBoxes.end();
    if (boxGone) RemoveOtherBox(map.Level, box);
    bool goalGone = false;
    if (goalsToo) goalGone = std::erase(map.Level.Goals, cell) > 0;
    return boxGone || goalGone;
}

void RemoveOtherBoxes(TMapData& map, const std::function<bool(TPoint)>& gone) {
    // One pass that closes the gaps, so that a smaller map taking most of a million boxes off
    // stays linear; the chosen box moves up a number for each box gone before it.
    TLevelItems& level = map.Level;
    std::vector<TPoint>& others = level.OtherBoxes;
    size_t kept = 0;
    int32_t goneBeforeChosen = 0;
    for (size_t i = 0; i < others.size(); ++i) {
        if (!gone(others[i])) {
            others[kept++] = others[i];
        } else if (level.ChosenSlot > int32_t(i)) {
            ++goneBeforeChosen;
        }
    }
    others.resize(kept);
    level.ChosenSlot -= goneBeforeChosen;
}

}  // namespace kestrow
