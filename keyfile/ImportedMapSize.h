#pragma once
// The size rules for a map that comes from another program's format: small maps grow to the
// smallest size the workspace holds, large ones are refused.

#include <cstdint>

#include "MapRecords.h"

namespace kestrow {

/// Throws EMapFileError "Map width %d is outside the range 8 to 1000" (height alike) when a side
/// is over `largest` (kMaxMapSide unless given) or below 1. Sides of 1 to 7 pass:
/// PadToMinimumSize fills them out.
void CheckImportedSize(int32_t width, int32_t height, int32_t largest = kMaxMapSide);

/// Fills a map narrower or lower than 8 out with walls on the right and at the bottom to 8 a
/// side, so that every position keeps its row and column.
void PadToMinimumSize(TMapData& map);

}  // namespace kestrow
