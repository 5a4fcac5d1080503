#pragma once
// The picture of a solved map: the colours the window would show for the result.

#include <cstdint>
#include <string>

#include "GraphSearch.h"

namespace kestrow::cli {

/// Writes `fileName` as a PNG: the map with its points, and with the reached cells and the path
/// of `found` when given. Throws when the file cannot be written.
void WriteResultPicture(const std::string& fileName, const TMapData& map, const TSearchedMap* found, int32_t cellSize);

}  // namespace kestrow::cli
