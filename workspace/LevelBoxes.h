#pragma once
// A level's boxes beyond the one pushed: what the searches see of them, which box is chosen,
// choosing another, and the goals by cell. Each box keeps its number while the level is open: the
// chosen box has its place among the others (TLevelItems::ChosenSlot), whichever cell it is moved to.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CellMask.h"
#include "MapRecords.h"

namespace kestrow {

/// Cells in reading order: by row, then by column.
inline bool ReadingOrder(TPoint a, TPoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; }

/// The map as the searches see it: every other box of the level a wall, for the man and for the
/// pushed box. Copies the map only when it has other boxes; otherwise returns it as it is.
/// `copy` holds the copy.
const TMapData& LevelSearchMap(const TMapData& map, TMapData& copy);

/// Every box of the level, the chosen one (BoxPos, when placed) with the others.
int32_t BoxCount(const TMapData& map);

/// The chosen box's number among all boxes, from 1; 0 when no box is placed. A level read from
/// a file numbers its boxes in reading order (row, then column); from then on each box keeps its
/// number wherever it goes and whichever box is chosen.
int32_t ChosenBoxNumber(const TMapData& map);

/// Fixes the numbers the boxes have now (ChosenSlot), so that moving the chosen box keeps its
/// number: for a map just read.
void KeepBoxNumbers(TMapData& map);

/// What the hint line says of a level's boxes and goals while it has more than one of either:
/// "Box 2 of 4, goal 1 of 4" (the end point's goal, in reading order), "No box, goal 1 of 2",
/// "Box 1 of 2, no goal"; "" for a map with at most one box and one goal.
std::string LevelItemsNote(const TMapData& map);

/// Whether a box of the level other than the chosen one stands on the cell. One look-up goes
/// through the list; a pass over many cells asks a TCellMask of the boxes instead.
bool IsOtherBox(const TMapData& map, TPoint cell);

/// The level's goals by cell: its goals, or the end point on a map without any.
TCellMask GoalMask(const TMapData& map);

/// Whether every box of the list stands on a goal (GoalMask); true for an empty list.
bool AllOnGoals(const TMapData& map, const std::vector<TPoint>& boxes);

/// Makes the other box on `cell` the chosen one: BoxPos goes there, and the box it was keeps its
/// number among the others. False, and nothing changes, when no other box stands there.
bool ChooseOtherBox(TMapData& map, TPoint cell);

/// Takes an other box and a goal off the cell (a wall painted there, a point moved onto it); the
/// boxes after it move up a number. Whether anything went.
bool ClearLevelCell(TMapData& map, TPoint cell, bool goalsToo);

/// Takes off the other boxes `gone` says of, as ClearLevelCell does (a smaller map).
void RemoveOtherBoxes(TMapData& map, const std::function<bool(TPoint)>& gone);

}  // namespace kestrow
