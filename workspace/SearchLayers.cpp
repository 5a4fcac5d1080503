/*
 * Buckets the reached cells of a search result by layer with a counting sort, so that the count
 * and the cells of any range of layers come from two offsets into start_.
 */
#include "SearchLayers.h"

#include <algorithm>

namespace kestrow {

SearchLayers::SearchLayers(const TSearchedMap& result, int32_t width, int32_t height) : width_(width) {
    // Rows and columns past the record's own size are skipped.
    const int32_t rows = std::min<int32_t>(height, int32_t(result.Cells.size()));
    int32_t deepest = 0;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < width && c < int32_t(result.Cells[r].size()); ++c)
            deepest = std::max(deepest, result.Cells[r][c].X);
    // count[d + 1] tallies layer d, so after the prefix sums count[d] is where layer d starts. For
    // example, layers 1, 1 and 2 give [0, 0, 2, 1], then [0, 0, 2, 3].
    std::vector<int32_t> count(size_t(deepest) + 2, 0);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < width && c < int32_t(result.Cells[r].size()); ++c)
            if (const int32_t d = result.Cells[r][c].X; d > 0) ++count[size_t(d) + 1];
    for (size_t d = 1; d < count.size(); ++d) count[d] += count[d - 1];
    start_ = count;
    order_.resize(size_t(start_.back()));
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < width && c < int32_t(result.Cells[r].size()); ++c)
            if (const int32_t d = result.Cells[r][c].X; d > 0) order_[size_t(count[size_t(d)]++)] = r * width + c;
}

int32_t SearchLayers::CountAt(int32_t d) const {
    if (d < 0 || d > Deepest()) return 0;
    return start_[size_t(d) + 1] - start_[size_t(d)];
}

int32_t SearchLayers::CountUpTo(int32_t d) const {
    // Clamping makes a negative d count nothing, since start_[1] is 0.
    d = std::clamp(d, 0, Deepest());
    return start_[size_t(d) + 1];
}

std::vector<TPoint> SearchLayers::CellsBetween(int32_t a, int32_t b) const {
    if (a > b) std::swap(a, b);
    a = std::clamp(a, 0, Deepest());
    b = std::clamp(b, 0, Deepest());
    std::vector<TPoint> cells;
    cells.reserve(size_t(start_[size_t(b) + 1] - start_[size_t(a) + 1]));
    for (int32_t i = start_[size_t(a) + 1]; i < start_[size_t(b) + 1]; ++i)
        cells.push_back({order_[size_t(i)] / width_, order_[size_t(i)] % width_});
    return cells;
}

}  // namespace kestrow
