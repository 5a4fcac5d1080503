#pragma once
// The grid benchmark map of the path-planning literature, an octile map:
//   type octile / height H / width W / map / H rows of W characters.
// '.', 'G' and 'S' are free cells, every other character is a wall.
// Its files end in ".map" too; the first line tells the two kinds apart.

#include <string>
#include <string_view>

#include "MapRecords.h"

namespace kestrow {

/// Whether the text's first line is a "type" line ("type octile"), as no Kestrow map file's is.
bool IsGridBenchmarkMap(std::string_view text);

/// The map with no points placed: row y of the file is row y of the map, character x is column
/// x. Smaller than 8 a side it is filled out with walls. Throws EMapFileError naming the file
/// and line for a malformed file, and the size error for a side over kMaxGridMapSide (4096).
TMapData ParseGridBenchmarkMap(std::string_view text, const std::string& fileName);

}  // namespace kestrow
