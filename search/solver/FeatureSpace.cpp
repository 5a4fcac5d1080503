#include "FeatureSpace.h"

namespace kestrow::solver {

int32_t FloorPieces(const Level& level, const std::vector<uint16_t>& boxAt, std::vector<uint32_t>& mark, uint32_t& stamp,
                    std::vector<int32_t>& stack) {
    ++stamp;
    int32_t pieces = 0;
    for (int32_t start = 0; start < level.Cells(); ++start) {
        if (boxAt[start] || mark[start] == stamp) continue;
        ++pieces;
        mark[start] = stamp;
        stack.assign(1, start);
        while (!stack.empty()) {
            const int32_t c = stack.back();
            stack.pop_back();
            for (const int32_t n : level.next[c])
                if (n != kNoCell && !boxAt[n] && mark[n] != stamp) {
                    mark[n] = stamp;
                    stack.push_back(n);
                }
        }
    }
    return pieces;
}

}  // namespace kestrow::solver
