#pragma once
// A level's boxes beyond the one pushed: what the searches see of them, which box is chosen,
// choosing another, and the goals by cell.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CellMask.h"
#include "MapRecords.h"

namespace kestrow {

/// The map as the searches see it: every other box of the level a wall, for the man and for the
/// pushed box. Copies the map only when it has other boxes; otherwise returns it as it is.
/// `copy` holds the copy.
const TMapData& LevelSearchMap(const TMapData& map, TMapData& copy);

/// Every box of the level, the chosen one (BoxPos, when placed) with the others.
int32_t BoxCount(const TMapData& map);

/// The chosen box's number among all boxes in reading order (row, then column), from 1; 0 when
/// no box is placed.
int32_t ChosenBoxNumber(const TMapData& map);

/// "Box 3 of 6 chosen" for a level of several boxes; "" otherwise.
std::string ChosenBoxNote(const TMapData& map);

/// Whether a box of the level other than the chosen one stands on the cell. One look-up goes
/// through the list; a pass over many cells asks a TCellMask of the boxes instead.
bool IsOtherBox(const TMapData& map, TPoint cell);

/// The level's goals by cell: its goals, or the end point on a map without any.
TCellMask GoalMask(const TMapData& map);

/// Whether every box of the list stands on a goal (GoalMask); true for an empty list.
bool AllOnGoals(const TMapData& map, const std::vector<TPoint>& boxes);

/// Makes the other box on `cell` the chosen one: BoxPos goes there and the box it was joins the
/// others, in reading order. False, and nothing changes, when no other box stands there.
bool ChooseOtherBox(TMapData& map, TPoint cell);

/// Takes an other box and a goal off the cell (a wall painted there, a point moved onto it).
/// Whether anything went.
bool ClearLevelCell(TMapData& map, TPoint cell, bool goalsToo);

}  // namespace kestrow
