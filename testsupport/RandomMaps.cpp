/*
 * Seeded generators of test maps. Each starts from OpenMap and writes walls as 0 and free cells as
 * 1, drawing from a Mersenne Twister seeded with its argument, so a seed fixes the map.
 * CellsHolding lists cells of a value row by row, as (row, column) points.
 */
#include "RandomMaps.h"

#include <algorithm>
#include <utility>

#include "TestMaps.h"

namespace searchtest {

void ScatterWalls(TMapData& map, uint32_t percent, std::mt19937& rng) {
    // A draw below `percent` out of 100 makes a wall. With 15, the draws 0 to 14 do; with 100 or
    // more, every cell is a wall.
    for (auto& row : map.Map)
        for (auto& v : row) v = rng() % 100 < percent ? 0 : 1;
}

TMapData RandomWalls(int32_t width, int32_t height, uint32_t percent, uint32_t seed) {
    TMapData map = OpenMap(width, height);
    std::mt19937 rng(seed);
    ScatterWalls(map, percent, rng);
    return map;
}

TMapData Lattice(int32_t width, int32_t height) {
    TMapData map = OpenMap(width, height);
    // Walls go at rows and columns 1, 4, 7 and so on: on 5 x 5 they stand at (1, 1), (1, 4), (4,
    // 1) and (4, 4).
    for (int32_t r = 1; r < height; r += 3)
        for (int32_t c = 1; c < width; c += 3) map.Map[size_t(r)][size_t(c)] = 0;
    return map;
}

TMapData Maze(int32_t side, uint32_t seed) {
    TMapData map = OpenMap(side, side);
    for (auto& row : map.Map) std::fill(row.begin(), row.end(), 0);
    std::mt19937 rng(seed);
    // Maze cell (r, c) lies at map cell (2r + 1, 2c + 1). Side 9 gives 4 cells a side, at rows and
    // columns 1, 3, 5 and 7.
    const int32_t cellsPerSide = (side - 1) / 2;
    std::vector<char> seen(size_t(cellsPerSide) * cellsPerSide, 0);
    std::vector<std::pair<int32_t, int32_t>> stack{{0, 0}};
    seen[0] = 1;
    map.Map[1][1] = 1;
    const int32_t dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
    while (!stack.empty()) {
        auto [r, c] = stack.back();
        int32_t options[4], n = 0;
        for (int k = 0; k < 4; ++k) {
            const int32_t nr = r + dr[k], nc = c + dc[k];
            if (nr >= 0 && nc >= 0 && nr < cellsPerSide && nc < cellsPerSide && !seen[nr * cellsPerSide + nc]) options[n++] = k;
        }
        // With no unseen neighbour left, the walk backtracks.
        if (n == 0) {
            stack.pop_back();
            continue;
        }
        const int k = options[rng() % n];
        const int32_t nr = r + dr[k], nc = c + dc[k];
        seen[nr * cellsPerSide + nc] = 1;
        // Frees the wall cell between the two maze cells first, then the new cell itself.
        map.Map[2 * r + 1 + dr[k]][2 * c + 1 + dc[k]] = 1;
        map.Map[2 * nr + 1][2 * nc + 1] = 1;
        stack.push_back({nr, nc});
    }
    return map;
}

TMapData Rooms(int32_t side, int32_t room, uint32_t seed) {
    TMapData map = OpenMap(side, side);
    std::mt19937 rng(seed);
    const int32_t pitch = room + 1;
    // Full wall rows and columns are drawn every pitch cells, starting at `room`. Room 4 on side
    // 14 walls rows and columns 4 and 9.
    for (int32_t i = room; i < side; i += pitch)
        for (int32_t j = 0; j < side; ++j) map.Map[i][j] = map.Map[j][i] = 0;
    // The wall below and the wall right of every room, in turn.
    for (int32_t top = 0; top < side; top += pitch)
        for (int32_t left = 0; left < side; left += pitch)
            for (int vertical = 0; vertical < 2; ++vertical) {
                const int32_t wall = (vertical ? left : top) + room;
                const int32_t along = vertical ? top : left;
                const int32_t length = std::min(room, side - along);
                // Gives no door when the wall lies off the map or the edge has no length;
                // otherwise one draw in four skips the door. Because of the short-circuit, no draw
                // is made for a wall off the map.
                if (wall >= side || length <= 0 || rng() % 4 == 0) continue;
                // The door is 1 to room / 4 + 1 cells wide, clipped to the edge length (room 4
                // gives 1 or 2). It is placed at a random offset that keeps it inside the edge.
                const int32_t width = std::min(length, 1 + int32_t(rng() % uint32_t(room / 4 + 1)));
                const int32_t at = along + int32_t(rng() % uint32_t(length - width + 1));
                for (int32_t k = at; k < at + width; ++k) (vertical ? map.Map[k][wall] : map.Map[wall][k]) = 1;
            }
    return map;
}

TMapData Arena(int32_t side, int32_t blocks, uint32_t seed) {
    TMapData map = OpenMap(side, side);
    std::mt19937 rng(seed);
    for (int32_t i = 0; i < side; ++i) map.Map[0][i] = map.Map[side - 1][i] = map.Map[i][0] = map.Map[i][side - 1] = 0;
    const uint32_t largest = uint32_t(std::max(2, side / 12));
    for (int32_t b = 0; b < blocks; ++b) {
        // Block sides run from 2 to largest: side 48 gives largest 4, so sides of 2, 3 or 4.
        const int32_t h = 2 + int32_t(rng() % (largest - 1)), w = 2 + int32_t(rng() % (largest - 1));
        const int32_t r = 1 + int32_t(rng() % uint32_t(std::max(1, side - h - 2)));
        const int32_t c = 1 + int32_t(rng() % uint32_t(std::max(1, side - w - 2)));
        // Clipping at side - 1 keeps the border rows and columns as they are.
        for (int32_t i = r; i < std::min(side - 1, r + h); ++i)
            for (int32_t j = c; j < std::min(side - 1, c + w); ++j) map.Map[i][j] = 0;
    }
    return map;
}

std::vector<TPoint> CellsHolding(const TMapData& map, int32_t value) {
    std::vector<TPoint> cells;
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c)
            if (map.Map[r][c] == value) cells.push_back({r, c});
    return cells;
}

}  // namespace searchtest
