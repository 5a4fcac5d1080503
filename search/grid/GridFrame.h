#pragma once
// The grid the grid searches walk: the map's free cells in one byte each, inside a frame of
// blocked cells one cell wide, so that no move needs a bound test; the moves' offsets and
// costs, and the rule of each neighbourhood for the diagonals.

#include <cstdint>
#include <memory>
#include <numbers>

#include "Directions.h"
#include "GraphSearch.h"

namespace kestrow {

class GridFrame {
public:
    /// False when the records are malformed, a point is off the grid or the options lie outside
    /// their bounds. The end point may be blocked: EndIsOpen() tells.
    bool Make(const TMapData& map, const TSearchedMap& result, const TGridSearchOptions& options);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t Stride() const { return stride_; }
    /// Cells of the framed grid, the frame included.
    size_t Size() const { return size_t(stride_) * size_t(height_ + 2); }
    int32_t Start() const { return start_; }
    int32_t End() const { return end_; }
    bool EndIsOpen() const { return open_[end_] != 0; }

    int32_t Cell(int32_t row, int32_t col) const { return (row + 1) * stride_ + col + 1; }
    int32_t Row(int32_t cell) const { return cell / stride_ - 1; }
    int32_t Col(int32_t cell) const { return cell % stride_ - 1; }
    TPoint Point(int32_t cell) const { return {Row(cell), Col(cell)}; }

    const uint8_t* Open() const { return open_.get(); }
    bool IsOpen(int32_t cell) const { return open_[cell] != 0; }
    /// Offset of kMoves[k] on the framed grid, and on the map's own flat index.
    int32_t Offset(int k) const { return offsets_[k]; }
    int32_t MapOffset(int k) const { return kestrow::Offset(kMoves[k], width_); }
    double Cost(int k) const { return costs_[k]; }
    bool Octile() const { return octile_; }

    /// Whether the move kMoves[k] from a free cell lands on a free cell under the neighbourhood's
    /// rule for the cells beside a diagonal.
    template <TNeighbourhood N>
    bool CanMove(int32_t cell, int k) const {
        const uint8_t* open = open_.get();
        if (!open[cell + offsets_[k]]) return false;
        if (k < 4) return true;
        const bool rowSide = open[cell + kMoves[k].dRow * stride_], colSide = open[cell + kMoves[k].dCol];
        if constexpr (N == TNeighbourhood::Eight) return rowSide && colSide;
        return rowSide || colSide;
    }

    /// 4 or 8.
    static constexpr int MoveCount(TNeighbourhood n) { return n == TNeighbourhood::Four ? 4 : 8; }

private:
    int32_t width_ = 0, height_ = 0, stride_ = 0, start_ = 0, end_ = 0;
    bool octile_ = false;
    int32_t offsets_[8] = {};
    double costs_[8] = {};
    std::unique_ptr<uint8_t[]> open_;
};

/// Estimate() of the public header, inline for the searches' inner loops.
inline double EstimateOf(TEstimate estimate, int32_t dr, int32_t dc) {
    const int32_t high = dr > dc ? dr : dc, low = dr > dc ? dc : dr;
    switch (estimate) {
        case TEstimate::Manhattan: return double(dr + dc);
        case TEstimate::Euclidean: return __builtin_sqrt(double(dr) * dr + double(dc) * dc);
        case TEstimate::Chebyshev: return double(high);
        default: return high + (std::numbers::sqrt2 - 1) * low;
    }
}

/// Calls body.template operator()<N>() with the neighbourhood as a constant.
template <class Body>
decltype(auto) WithNeighbourhood(TNeighbourhood n, Body&& body) {
    switch (n) {
        case TNeighbourhood::Four: return body.template operator()<TNeighbourhood::Four>();
        case TNeighbourhood::EightOneSideFree: return body.template operator()<TNeighbourhood::EightOneSideFree>();
        default: return body.template operator()<TNeighbourhood::Eight>();
    }
}

}  // namespace kestrow
