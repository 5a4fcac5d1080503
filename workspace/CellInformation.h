#pragma once
// The information line for the cell under the pointer.

#include <cstdint>
#include <string>

#include "GraphSearch.h"

namespace kestrow {

/// "  当前位置: " with the row and the column (current position); when the search marks have
/// the map's shape, then "          移动(推动): " with the cell's mark (moves, pushes). UTF-8.
/// Throws std::out_of_range for a cell the marks do not hold.
std::string CellInformation(const TMapData& map, const TSearchedMap& searched, int32_t row, int32_t col);

}  // namespace kestrow
