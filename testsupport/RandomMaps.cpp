#include "RandomMaps.h"

#include <algorithm>
#include <utility>

#include "TestMaps.h"

namespace searchtest {

void ScatterWalls(TMapData& map, uint32_t percent, std::mt19937& rng) {
    for (auto& row : map.Map)
        for (auto& v : row) v = rng() % 100 < percent ? 0 : 1;
}

TMapData RandomWalls(int32_t width, int32_t height, uint32_t percent, uint32_t seed) {
    TMapData map = OpenMap(width, height);
    std::mt19937 rng(seed);
    ScatterWalls(map, percent, rng);
    return map;
}

TMapData Maze(int32_t side, uint32_t seed) {
    TMapData map = OpenMap(side, side);
    for (auto& row : map.Map) std::fill(row.begin(), row.end(), 0);
    std::mt19937 rng(seed);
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
        if (n == 0) {
            stack.pop_back();
            continue;
        }
        const int k = options[rng() % n];
        const int32_t nr = r + dr[k], nc = c + dc[k];
        seen[nr * cellsPerSide + nc] = 1;
        map.Map[2 * r + 1 + dr[k]][2 * c + 1 + dc[k]] = 1;
        map.Map[2 * nr + 1][2 * nc + 1] = 1;
        stack.push_back({nr, nc});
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
