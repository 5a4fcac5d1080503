#pragma once
// How a message names a cell of a level: "(row, column)".

#include <string>

#include "MapRecords.h"

namespace kestrow {

inline std::string CellName(TPoint p) { return "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")"; }

}  // namespace kestrow
