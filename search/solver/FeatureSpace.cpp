/*
 * Counts the pieces the boxes cut the floor into, which is the feature space search's connectivity
 * feature.
 */
#include "FeatureSpace.h"

namespace kestrow::solver {

int32_t FloorPieces(const Level& level, const std::vector<uint16_t>& boxAt, std::vector<uint32_t>& mark, uint32_t& stamp,
                    std::vector<int32_t>& stack) {
    // A fresh stamp leaves every earlier mark unmatched, so `mark` needs no clearing.
    ++stamp;
    int32_t pieces = 0;
    for (int32_t start = 0; start < level.Cells(); ++start) {
        if (boxAt[start] || mark[start] == stamp) continue;
        ++pieces;
        FloodFrom(level, start, [&](int32_t n) { return !boxAt[n]; }, mark, stamp, stack);
    }
    return pieces;
}

}  // namespace kestrow::solver
