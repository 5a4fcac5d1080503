#pragma once
// A flag a cell of a grid (a byte, quick to set and read): whether a cell is among a level's boxes or goals is read at its index,
// so that a pass over every box asks of each box in constant time, not by a search of a list.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "RecordChecks.h"

namespace kestrow {

class TCellMask {
public:
    /// Every cell of a grid of `width` columns and `height` rows unmarked.
    TCellMask(int32_t width, int32_t height)
        : width_(width), height_(height), bits_(InGrid({0, 0}, width, height) ? size_t(width) * size_t(height) : 0) {}
    /// The cells of the list marked; those off the grid are left out.
    TCellMask(int32_t width, int32_t height, const std::vector<TPoint>& cells) : TCellMask(width, height) {
        for (const TPoint cell : cells) Set(cell, true);
    }

    /// Marks or unmarks a cell; a cell off the grid is ignored.
    void Set(TPoint cell, bool marked) {
        if (InGrid(cell, width_, height_)) bits_[Index(cell)] = marked ? 1 : 0;
    }
    /// Whether the cell is marked; false off the grid.
    bool operator[](TPoint cell) const { return InGrid(cell, width_, height_) && bits_[Index(cell)] != 0; }

private:
    size_t Index(TPoint cell) const { return size_t(cell.X) * size_t(width_) + size_t(cell.Y); }

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> bits_;
};

}  // namespace kestrow
