#pragma once
// A level's other boxes, goals and title in a ".map" file: a section of their own beside
// "MapData", so that a reader of the nine keys alone still finds the map with its chosen box.
//
//   [Level]
//   Title=Microban 3
//   OtherBoxes=4,4;5,6      (row,column of each box but the chosen one)
//   Goals=3,4;3,5

#include <string>
#include <utility>
#include <vector>

#include "MapRecords.h"
#include "myIniFiles.h"

namespace kestrow {

/// Found only by its own header line: a line of the user's that mentions "[Level]" is the user's.
inline const TSectionName kLevelSection = TSectionName::HeaderLine("Level");

/// The section's keys in the order they are written.
std::vector<std::pair<std::string, std::string>> LevelKeys(const TLevelItems& level);
/// Those keys' names; the section's other lines are the user's.
std::vector<std::string> LevelKeyNames();

/// The section of the file, checked against the map (CheckLevelItems); empty when the file has
/// none. Throws EMapFileError for a list that does not read as "row,column;row,column".
TLevelItems ReadLevelKeys(const TMyIniFile& file, const TMapData& map);

/// Throws EMapFileError unless every other box and goal lies on the map, none twice, and no
/// other box on BoxPos: a level holds at most one box and one goal per cell.
void CheckLevelItems(const TMapData& map);

}  // namespace kestrow
