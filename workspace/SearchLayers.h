#pragma once
// The layers in which a search reached the cells, read from its result record alone: the
// distance in moves for a move search, the pushes for a push search (the first figure of a
// cell's pair). Layer 0 is empty: a pair with a first figure above 0 marks a reached cell.

#include <cstdint>
#include <vector>

#include "GraphSearch.h"

namespace kestrow {

class SearchLayers {
public:
    SearchLayers() = default;
    /// The cells of rows 0 to height - 1 and columns 0 to width - 1 of the record, bucketed by
    /// their first figure (a counting sort).
    SearchLayers(const TSearchedMap& result, int32_t width, int32_t height);

    /// The largest layer; 0 when the search reached no cell.
    int32_t Deepest() const { return int32_t(start_.size()) - 2; }
    /// Cells in layer d; cells in layers 1 to d.
    int32_t CountAt(int32_t d) const;
    int32_t CountUpTo(int32_t d) const;
    /// The cells whose layer lies in (a, b] or (b, a]: what changes between the two.
    std::vector<TPoint> CellsBetween(int32_t a, int32_t b) const;

private:
    int32_t width_ = 0;
    std::vector<int32_t> start_{0, 0};  // layer d is order_[start_[d], start_[d + 1])
    std::vector<int32_t> order_;        // flat cell indices by layer
};

}  // namespace kestrow
