#pragma once
// Maps for tests and benchmarks: open maps, maps from text pictures ('#' wall, '.' free, '@' the
// man, '$' the box, '+' the end point, '*' the box on the end point, '2'..'9' map values), a
// result record sized as the window sizes it, a map as a picture for failure messages, and a
// few edits that place points and walls.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "MapRecords.h"

// Readable positions in test failures.
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }

namespace searchtest {

using MoveSearch = bool (*)(const TMapData&, TSearchedMap&);
using PushSearch = bool (*)(const TMapData&, TSearchedMap&, bool);

/// Every cell free, no point placed.
TMapData OpenMap(int32_t width, int32_t height);

TMapData MapFromPicture(const std::vector<std::string>& rows);

/// The map every search's contract is checked on: the man at (1, 2), the box at (2, 3), and
/// the end point at (5, 5) walled in on its four sides.
TMapData ContractMap();

/// (3, 1) to (1, 3) past two wall corners: the grid searches' worked example.
TMapData CornersMap();

/// A result record sized for the map, as the window sizes it, every pair set to `fill`.
TSearchedMap ResultFor(const TMapData& map, TPoint fill = {0, 0});

/// The map as a text picture for failure messages, one line per row after a line break:
/// '#' wall, '.' free, '2'..'9' map values, '@' man, '$' box, '+' end, '*' box on the end;
/// a point on a cell of another value is noted under the picture.
std::string Picture(const TMapData& map);

/// Places the man, the end point and the box (unplaced by default) and frees their cells.
void Place(TMapData& map, TPoint start, TPoint end, TPoint box = {-1, -1});

/// Frees every cell of rows r0..r1 and columns c0..c1.
void Clear(TMapData& map, int32_t r0, int32_t c0, int32_t r1, int32_t c1);

/// Walls on the four neighbours of a cell that lie on the grid.
void WallIn(TMapData& map, TPoint p);

/// Lets the box onto `end` (not on the map's edge, two columns in) only from its left
/// neighbour c, pushed right by a man on the alcove left of c; the alcove opens only onto c,
/// and c takes the box only from above. No push path ends there, though every cell near it can
/// hold the box.
void Trap(TMapData& map, TPoint end);

}  // namespace searchtest
