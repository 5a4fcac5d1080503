#include "LevelOracle.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <random>
#include <tuple>
#include <vector>

#include "RandomMaps.h"

namespace leveltest {

namespace {

bool OtherBoxAt(const TMapData& map, int32_t cell) {
    return std::any_of(map.Level.OtherBoxes.begin(), map.Level.OtherBoxes.end(),
                       [&](TPoint b) { return b.X * map.Width + b.Y == cell; });
}

bool Open(const TMapData& map, int32_t r, int32_t c) {
    return r >= 0 && c >= 0 && r < map.Height && c < map.Width && map.Map[size_t(r)][size_t(c)] != 0 &&
           !OtherBoxAt(map, r * map.Width + c);
}

}  // namespace

TPushOptimum BruteForcePush(const TMapData& map, bool movesFirst) {
    const int32_t w = map.Width, n = map.Width * map.Height;
    using State = std::tuple<int32_t, int32_t, int32_t, int32_t>;  // first cost, second cost, box, man
    std::vector<char> done(size_t(n) * size_t(n), 0);
    std::priority_queue<State, std::vector<State>, std::greater<>> open;
    open.push({0, 0, map.BoxPos.X * w + map.BoxPos.Y, map.SokoPos.X * w + map.SokoPos.Y});
    const int32_t end = map.TargetPos.X * w + map.TargetPos.Y;
    const int dr[4] = {0, -1, 0, 1}, dc[4] = {-1, 0, 1, 0};
    while (!open.empty()) {
        const auto [a, b, box, man] = open.top();
        open.pop();
        char& seen = done[size_t(box) * size_t(n) + size_t(man)];
        if (seen) continue;
        seen = 1;
        const int32_t pushes = movesFirst ? b : a, moves = movesFirst ? a : b;
        if (box == end) return {true, pushes, moves};
        for (int d = 0; d < 4; ++d) {
            const int32_t r = man / w + dr[d], c = man % w + dc[d];
            if (!Open(map, r, c)) continue;
            const int32_t next = r * w + c;
            if (next != box) {
                open.push(movesFirst ? State{moves + 1, pushes, box, next} : State{pushes, moves + 1, box, next});
                continue;
            }
            const int32_t br = r + dr[d], bc = c + dc[d];
            if (!Open(map, br, bc)) continue;
            open.push(movesFirst ? State{moves + 1, pushes + 1, br * w + bc, next}
                                 : State{pushes + 1, moves + 1, br * w + bc, next});
        }
    }
    return {};
}

TMapData WalledByHand(const TMapData& map) {
    TMapData walled = map;
    for (const TPoint b : map.Level.OtherBoxes) walled.Map[size_t(b.X)][size_t(b.Y)] = 0;
    walled.Level = {};
    return walled;
}

TMapData RandomLevel(uint32_t seed) {
    std::mt19937 rng(seed);
    TMapData map = searchtest::RandomWalls(8, 8, 15, seed);
    std::vector<TPoint> free = searchtest::CellsHolding(map, 1);
    std::shuffle(free.begin(), free.end(), rng);
    const size_t others = 2 + rng() % 4;
    map.SokoPos = free[0];
    map.BoxPos = free[1];
    map.TargetPos = free[2];
    map.Level.OtherBoxes.assign(free.begin() + 3, free.begin() + 3 + std::ptrdiff_t(others));
    return map;
}

}  // namespace leveltest
