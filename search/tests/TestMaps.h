#pragma once
// Small maps for the search tests, built from text pictures: '#' wall, '.' free, '@' the man,
// '$' the box, '+' the end point, '*' the box on the end point, '2'..'9' map values.

#include <ostream>
#include <string>
#include <vector>

#include "GraphSearch.h"

// Readable positions in test failures.
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }

namespace searchtest {

/// The worked push example: a ring of walls with two more, the man between the box and the end
/// point. BP walks round through the top row; BM pushes once to the right to open a way.
inline const std::vector<std::string> kWorkedPushMap = {
    "#######",
    "#.....#",
    "#.#.#.#",
    "#+@$..#",
    "#######",
};
/// A room with a free interior: the man left of the box, the end two cells right of it.
inline const std::vector<std::string> kOpenRoom = {
    "#######",
    "#.....#",
    "#.@$.+#",
    "#.....#",
    "#######",
};
/// The same room with the man right of the box: he must walk round it (above before below).
inline const std::vector<std::string> kOpenRoomManRightOfBox = {
    "#######",
    "#.....#",
    "#..$@+#",
    "#.....#",
    "#######",
};

inline TMapData OpenMap(int32_t width, int32_t height) {
    TMapData map;
    map.Width = width;
    map.Height = height;
    map.Map.assign(height, std::vector<int32_t>(width, 1));
    return map;
}

inline TMapData MapFromPicture(const std::vector<std::string>& rows) {
    TMapData map = OpenMap(int32_t(rows[0].size()), int32_t(rows.size()));
    for (int32_t r = 0; r < map.Height; ++r) {
        for (int32_t c = 0; c < map.Width; ++c) {
            const char ch = rows[r][c];
            if (ch == '#') map.Map[r][c] = 0;
            if (ch >= '2' && ch <= '9') map.Map[r][c] = ch - '0';
            if (ch == '@') map.SokoPos = {r, c};
            if (ch == '$' || ch == '*') map.BoxPos = {r, c};
            if (ch == '+' || ch == '*') map.TargetPos = {r, c};
        }
    }
    return map;
}

/// A result record sized for the map, as the window sizes it, every pair set to `fill`.
inline TSearchedMap ResultFor(const TMapData& map, TPoint fill = {0, 0}) {
    TSearchedMap result;
    result.Cells.assign(map.Height, std::vector<TPoint>(map.Width, fill));
    return result;
}

/// The map as a text picture for failure messages, one line per row after a line break:
/// '#' wall, '.' free, '2'..'9' map values, '@' man, '$' box, '+' end, '*' box on the end;
/// a point on a cell of another value is noted under the picture.
inline std::string Picture(const TMapData& map) {
    std::string out;
    for (int32_t r = 0; r < map.Height; ++r) {
        out += "\n";
        for (int32_t c = 0; c < map.Width; ++c) {
            const TPoint p{r, c};
            const int32_t v = map.Map[r][c];
            char ch = v == 0 ? '#' : v == 1 ? '.' : char('0' + v);
            if (p == map.TargetPos) ch = '+';
            if (p == map.BoxPos) ch = p == map.TargetPos ? '*' : '$';
            if (p == map.SokoPos) ch = '@';
            out += ch;
        }
    }
    const auto note = [&](const char* what, TPoint p) {
        if (p.X < 0 || p.Y < 0 || p.X >= map.Height || p.Y >= map.Width) return;
        if (map.Map[p.X][p.Y] != 1) out += std::string("\n") + what + " on map value " + std::to_string(map.Map[p.X][p.Y]);
    };
    note("man", map.SokoPos);
    note("box", map.BoxPos);
    note("end", map.TargetPos);
    if (map.BoxPos == TPoint{-1, -1}) out += "\nno box";
    return out;
}

using MoveSearch = bool (*)(const TMapData&, TSearchedMap&);
using PushSearch = bool (*)(const TMapData&, TSearchedMap&, bool);

}  // namespace searchtest
