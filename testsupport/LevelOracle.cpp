/*
 * Turns a level of several boxes into a one-box problem for the brute-force push search by walling
 * the other boxes into a copy, and makes seeded random levels to check it on.
 */
#include "LevelOracle.h"

#include <algorithm>
#include <random>
#include <vector>

#include "RandomMaps.h"

namespace leveltest {

TPushOptimum BruteForcePush(const TMapData& map, bool movesFirst) {
    return pushtest::BruteForcePushOptimum(WalledByHand(map), movesFirst);
}

TMapData WalledByHand(const TMapData& map) {
    TMapData walled = map;
    for (const TPoint b : map.Level.OtherBoxes) walled.Map[size_t(b.X)][size_t(b.Y)] = 0;
    // With the level cleared, the brute force sees no other boxes; the walls written above stand
    // in for them.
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
