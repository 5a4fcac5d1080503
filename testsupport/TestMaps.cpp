/*
 * Builds test maps. OpenMap gives Height rows of Width cells of value 1, which MapFromPicture, the
 * fixed maps and the edits then overwrite. Picture turns a map back into text. Points are (row,
 * column) throughout.
 */
#include "TestMaps.h"

namespace searchtest {

TMapData OpenMap(int32_t width, int32_t height) {
    TMapData map;
    map.Width = width;
    map.Height = height;
    map.Map.assign(size_t(height), std::vector<int32_t>(size_t(width), 1));
    return map;
}

TMapData MapFromPicture(const std::vector<std::string>& rows) {
    // The width comes from the first row, and every row is read to that width. Characters other
    // than '#' and '2'..'9' leave the cell at 1, so the cells under the points stay free.
    TMapData map = OpenMap(int32_t(rows[0].size()), int32_t(rows.size()));
    for (int32_t r = 0; r < map.Height; ++r) {
        for (int32_t c = 0; c < map.Width; ++c) {
            const char ch = rows[r][c];
            if (ch == '#') map.Map[r][c] = 0;
            if (ch >= '2' && ch <= '9') map.Map[r][c] = ch - '0';
            // A later '@', '$' or '+' replaces an earlier one, and '*' sets both the box and the
            // end.
            if (ch == '@') map.SokoPos = {r, c};
            if (ch == '$' || ch == '*') map.BoxPos = {r, c};
            if (ch == '+' || ch == '*') map.TargetPos = {r, c};
        }
    }
    return map;
}

TMapData ContractMap() {
    return MapFromPicture({
        "........",
        "..@.....",
        "...$....",
        "........",
        ".....#..",
        "....#+#.",
        ".....#..",
        "........",
    });
}

TMapData CornersMap() {
    return MapFromPicture({
        ".....",
        "..#+.",
        ".#...",
        ".@...",
        ".....",
    });
}

TSearchedMap ResultFor(const TMapData& map, TPoint fill) {
    TSearchedMap result;
    result.Cells.assign(size_t(map.Height), std::vector<TPoint>(size_t(map.Width), fill));
    return result;
}

std::string Picture(const TMapData& map) {
    std::string out;
    for (int32_t r = 0; r < map.Height; ++r) {
        out += "\n";
        for (int32_t c = 0; c < map.Width; ++c) {
            const TPoint p{r, c};
            const int32_t v = map.Map[r][c];
            // On one cell the man wins over the box and the box over the end; a box on the end
            // shows as '*'.
            char ch = v == 0 ? '#' : v == 1 ? '.' : char('0' + v);
            if (p == map.TargetPos) ch = '+';
            if (p == map.BoxPos) ch = p == map.TargetPos ? '*' : '$';
            if (p == map.SokoPos) ch = '@';
            out += ch;
        }
    }
    const auto note = [&](const char* what, TPoint p) {
        // Points off the grid, such as the unplaced {-1, -1}, get no note.
        if (p.X < 0 || p.Y < 0 || p.X >= map.Height || p.Y >= map.Width) return;
        if (map.Map[p.X][p.Y] != 1) out += std::string("\n") + what + " on map value " + std::to_string(map.Map[p.X][p.Y]);
    };
    note("man", map.SokoPos);
    note("box", map.BoxPos);
    note("end", map.TargetPos);
    if (map.BoxPos == TPoint{-1, -1}) out += "\nno box";
    return out;
}

void Place(TMapData& map, TPoint start, TPoint end, TPoint box) {
    map.SokoPos = start;
    map.TargetPos = end;
    map.BoxPos = box;
    // A point with a negative row, the unplaced default, frees no cell.
    for (TPoint p : {start, end, box})
        if (p.X >= 0) map.Map[p.X][p.Y] = 1;
}

void Clear(TMapData& map, int32_t r0, int32_t c0, int32_t r1, int32_t c1) {
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c) map.Map[r][c] = 1;
}

void WallIn(TMapData& map, TPoint p) {
    const int32_t dr[4] = {0, -1, 0, 1}, dc[4] = {-1, 0, 1, 0};
    for (int k = 0; k < 4; ++k) {
        const int32_t r = p.X + dr[k], c = p.Y + dc[k];
        if (r >= 0 && c >= 0 && r < map.Height && c < map.Width) map.Map[r][c] = 0;
    }
}

void Trap(TMapData& map, TPoint end) {
    // With end (5, 5), c = 4 and alcove = 3. Walls go at (4, 5), (6, 5), (5, 6), (6, 4), (4, 3),
    // (6, 3) and (5, 2), and (5, 5), (5, 4), (5, 3), (4, 4) and (3, 4) are freed. A box reaches
    // (5, 4) only when pushed down from (4, 4). The alcove then opens only onto that box, so the
    // man can never push it right. The edit writes up to two rows above and three columns left of
    // the end.
    const int32_t r = end.X, c = end.Y - 1, alcove = end.Y - 2;
    for (TPoint wall : {TPoint{r - 1, end.Y}, TPoint{r + 1, end.Y}, TPoint{r, end.Y + 1}, TPoint{r + 1, c},
                        TPoint{r - 1, alcove}, TPoint{r + 1, alcove}, TPoint{r, alcove - 1}})
        map.Map[wall.X][wall.Y] = 0;
    for (TPoint open : {end, TPoint{r, c}, TPoint{r, alcove}, TPoint{r - 1, c}, TPoint{r - 2, c}})
        map.Map[open.X][open.Y] = 1;
}

}  // namespace searchtest
