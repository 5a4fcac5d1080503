#include "LevelPlay.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>
#include <vector>

#include "CellName.h"
#include "GraphSearch.h"
#include "LevelBoxes.h"
#include "LurdReplay.h"
#include "RecordChecks.h"
#include "SearchRun.h"
#include "XsbSolution.h"

namespace kestrow {

namespace {

TPoint StepOf(char letter) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
        case 'l': return {0, -1};
        case 'u': return {-1, 0};
        case 'r': return {0, 1};
        case 'd': return {1, 0};
        default: return {0, 0};
    }
}

TPlayMove Refused(std::string why) {
    TPlayMove move;
    move.Why = std::move(why);
    return move;
}

// A move made that changes nothing yet.
TPlayMove Unchanged(const TMapData& map) {
    TPlayMove move;
    move.Made = true;
    TMapEdit& edit = move.Edit;
    edit.OldWidth = edit.NewWidth = map.Width;
    edit.OldHeight = edit.NewHeight = map.Height;
    edit.OldPoints = {map.SokoPos, map.BoxPos, map.TargetPos};
    edit.NewPoints = edit.OldPoints;
    return move;
}

// The edit that puts the man on `man` and the boxes on `boxes` (the chosen box first, when the
// map has one, then the others in the order of map.Level.OtherBoxes), the moves so far becoming
// `lurd`'s first `kept` letters followed by `added`.
TPlayMove MoveTo(const TMapData& map, const std::string& lurd, size_t kept, std::string added, TPoint man,
                 std::vector<TPoint> boxes) {
    TPlayMove move = Unchanged(map);
    TMapEdit& edit = move.Edit;
    edit.NewPoints.Soko = man;
    auto others = boxes.begin();
    if (IsPlaced(map.BoxPos)) edit.NewPoints.Box = *others++;
    // Each box keeps its place in the list, and so its number, wherever it is pushed.
    std::vector<TPoint> otherBoxes(others, boxes.end());
    if (otherBoxes != map.Level.OtherBoxes) {
        TLevelItems level = map.Level;
        level.OtherBoxes = std::move(otherBoxes);
        edit.Level = std::make_shared<const TLevelChange>(TLevelChange{map.Level, std::move(level)});
    }
    if (kept != lurd.size() || !added.empty())
        edit.Lurd = std::make_shared<const TLurdChange>(TLurdChange{kept, lurd.substr(kept), added});
    move.Letters = std::move(added);
    return move;
}

// The letters played on from the map as it stands, checked step by step; a text typed or pasted
// has its illegal step named, a single step or a search's path only the reason.
TPlayMove PlayOn(const TMapData& map, const std::string& lurd, std::string letters, bool nameStep) {
    TLurdReplay play = ReplayLurd(map, letters, false);
    if (!play.Legal) {
        if (nameStep)
            return Refused("Step " + std::to_string(play.IllegalStep) + " ('" +
                           ShownLetter(letters[size_t(play.IllegalStep - 1)]) + "'): " + play.Why);
        std::string why = play.Why;
        why[0] = char(std::toupper(static_cast<unsigned char>(why[0])));
        return Refused(why);
    }
    return MoveTo(map, lurd, lurd.size(), std::move(letters), play.Man, std::move(play.Boxes));
}

}  // namespace

TPlayMove StepMan(const TMapData& map, const std::string& lurd, char direction) {
    const TPoint d = StepOf(direction);
    if (d == TPoint{0, 0}) return Refused("'" + ShownLetter(direction) + "' is not a direction");
    const TPoint next{map.SokoPos.X + d.X, map.SokoPos.Y + d.Y};
    // Into a box is a push; the replay refuses what cannot be made.
    const bool push = next == map.BoxPos || IsOtherBox(map, next);
    const char letter = char(push ? std::toupper(static_cast<unsigned char>(direction))
                                  : std::tolower(static_cast<unsigned char>(direction)));
    return PlayOn(map, lurd, std::string(1, letter), false);
}

TPlayMove WalkTo(const TMapData& map, const std::string& lurd, TPoint cell) {
    if (!OnMap(map.SokoPos, map)) return Refused("Place the start point first");
    if (!OnMap(cell, map)) return Refused("The cell " + CellName(cell) + " is off the map");
    if (cell == map.SokoPos) return Refused("The man stands there already");
    TMapData copy;
    TMapData walk = LevelSearchMap(map, copy);
    walk.TargetPos = cell;
    TSearchedMap result = FreshResult(map);
    if (map.Map[size_t(cell.X)][size_t(cell.Y)] == 0 || cell == map.BoxPos || IsOtherBox(map, cell) ||
        !MoveSearchBFS4(walk, result))
        return Refused("The man cannot walk to " + CellName(cell));
    return PlayOn(map, lurd, result.PathText, false);
}

TPlayMove DragBox(const TMapData& map, const std::string& lurd, TPoint box, TPoint cell, bool movesFirst) {
    if (!OnMap(map.SokoPos, map)) return Refused("Place the start point first");
    if (!(box == map.BoxPos) && !IsOtherBox(map, box)) return Refused("No box stands at " + CellName(box));
    if (!OnMap(cell, map)) return Refused("The cell " + CellName(cell) + " is off the map");
    if (cell == box) return Refused("The box stands there already");
    // The dragged box is the one the search pushes; every other box stands in its way.
    TMapData chosen = map;
    if (!(box == map.BoxPos)) ChooseOtherBox(chosen, box);
    chosen.TargetPos = cell;
    TMapData copy;
    const TMapData& searched = LevelSearchMap(chosen, copy);
    TSearchedMap result = FreshResult(map);
    if (!PushSearchAStar(searched, result, movesFirst)) {
        const TSearchProgressScope* scope = TSearchProgressScope::Current();
        if (scope && scope->StopRequested()) return Refused("");
        return Refused("The box at " + CellName(box) + " cannot be pushed to " + CellName(cell));
    }
    return PlayOn(map, lurd, result.PathText, false);
}

TPlayMove PlayText(const TMapData& map, const std::string& lurd, std::string_view text) {
    std::string letters;
    letters.reserve(text.size());
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) letters += c;
    if (letters.empty()) return Refused("The text holds no moves");
    return PlayOn(map, lurd, std::move(letters), true);
}

TPlayMove ChooseBox(const TMapData& map, const std::string&, TPoint cell) {
    if (!IsOtherBox(map, cell))
        return Refused(cell == map.BoxPos ? "The box is chosen already" : "No box stands at " + CellName(cell));
    TMapData chosen;  // what choosing reads and changes
    chosen.BoxPos = map.BoxPos;
    chosen.Level = map.Level;
    ChooseOtherBox(chosen, cell);
    TPlayMove move = Unchanged(map);
    move.Edit.NewPoints.Box = chosen.BoxPos;
    move.Edit.Level = std::make_shared<const TLevelChange>(TLevelChange{map.Level, std::move(chosen.Level)});
    return move;
}

TPlayMove Restart(const TMapData& map, const std::string& lurd) {
    if (lurd.empty()) return Refused("No moves to take back");
    std::vector<TPoint> boxes;
    if (IsPlaced(map.BoxPos)) boxes.push_back(map.BoxPos);
    boxes.insert(boxes.end(), map.Level.OtherBoxes.begin(), map.Level.OtherBoxes.end());
    // Which box stands on each cell (-1: none), so that a long text costs a look-up per push.
    const auto index = [&](TPoint p) { return size_t(p.X) * size_t(map.Width) + size_t(p.Y); };
    std::vector<int32_t> boxAt(size_t(map.Width) * size_t(map.Height), -1);
    for (size_t b = 0; b < boxes.size(); ++b)
        if (OnMap(boxes[b], map)) boxAt[index(boxes[b])] = int32_t(b);
    TPoint man = map.SokoPos;
    // Each letter taken back in turn: the man steps back, and a push's box follows him.
    for (auto letter = lurd.rbegin(); letter != lurd.rend(); ++letter) {
        const TPoint d = StepOf(*letter);
        const TPoint ahead{man.X + d.X, man.Y + d.Y};
        if (std::isupper(static_cast<unsigned char>(*letter)) && OnMap(ahead, map) && boxAt[index(ahead)] >= 0) {
            const int32_t pushed = std::exchange(boxAt[index(ahead)], -1);
            boxAt[index(man)] = pushed;
            boxes[size_t(pushed)] = man;
        }
        man = {man.X - d.X, man.Y - d.Y};
    }
    return MoveTo(map, lurd, 0, {}, man, std::move(boxes));
}

TMapData PlayStart(const TMapData& map, const std::string& lurd) {
    TMapData start = map;
    if (lurd.empty()) return start;
    const TPlayMove back = Restart(map, lurd);
    start.SokoPos = back.Edit.NewPoints.Soko;
    start.BoxPos = back.Edit.NewPoints.Box;
    if (back.Edit.Level) start.Level = back.Edit.Level->New;
    return start;
}

bool LevelSolved(const TMapData& map) {
    if (!IsPlaced(map.BoxPos) && map.Level.OtherBoxes.empty()) return false;
    const TCellMask goals = GoalMask(map);
    return (!IsPlaced(map.BoxPos) || goals[map.BoxPos]) &&
           std::all_of(map.Level.OtherBoxes.begin(), map.Level.OtherBoxes.end(), [&](TPoint box) { return goals[box]; });
}

TPlayCount CountPlay(std::string_view lurd) {
    TPlayCount count;
    for (const char c : lurd) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        ++count.Moves;
        if (std::isupper(static_cast<unsigned char>(c))) ++count.Pushes;
    }
    return count;
}

}  // namespace kestrow
