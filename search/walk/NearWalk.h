#pragma once
// The man's walk round the box, settled inside the 16 x 16 cells around it when it can be.
// Most walks to the far side of the box are a few moves long; a bit-parallel breadth-first
// search (one bit per cell, a whole front grown by shifts at each step) answers them without
// touching the walk search's marks, and says when the walk might leave the window and the full
// search must decide.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrow {

/// One bit per free cell (map value 1), each row framed by closed cells, so that any 16 x 16
/// window round a cell of the map reads without bound tests.
class FreeCellBits {
public:
    /// isFree(cell) for every flat cell index of a width x height map.
    template <class IsFree>
    FreeCellBits(int32_t width, int32_t height, IsFree isFree)
        : words_(size_t(width + 2 * kFrame) / 64 + 2), bits_((size_t(height) + 2 * kFrame) * words_) {
        for (int32_t r = 0; r < height; ++r) {
            uint64_t* line = &bits_[(size_t(r) + kFrame) * words_];
            for (int32_t c = 0; c < width; ++c) {
                const size_t bit = size_t(c + kFrame);
                line[bit / 64] |= uint64_t(isFree(r * width + c)) << (bit % 64);
            }
        }
    }

    /// Bit j: whether the cell at (row, col + j) is free, for 0 <= j < 16; cells off the map are
    /// closed. Takes -8 <= row < height + 8 and -8 <= col < width.
    uint32_t Row16(int32_t row, int32_t col) const { return uint32_t(Row64(row, col) & 0xFFFF); }
    /// The same for 0 <= j < 64. Takes -32 <= row < height + 32 and -32 <= col < width.
    uint64_t Row64(int32_t row, int32_t col) const {
        const uint64_t* line = &bits_[size_t(row + kFrame) * words_];
        const size_t bit = size_t(col + kFrame), shift = bit % 64;
        uint64_t window = line[bit / 64] >> shift;
        if (shift != 0) window |= line[bit / 64 + 1] << (64 - shift);
        return window;
    }

private:
    static constexpr int32_t kFrame = 32;  // closed cells on every side
    size_t words_;  // 64-bit words per framed row
    std::vector<uint64_t> bits_;
};

/// NearWalkLength's answer when the walk may leave the window.
inline constexpr int32_t kWalkUndecided = -2;
/// The window: the rows and columns from 7 before the box's to 8 after it. A man this close.
inline constexpr int32_t kNearReach = 7;

/// The fewest moves from (aRow, aCol), within kNearReach rows and columns of the box on
/// (boxRow, boxCol), to (bRow, bCol) next to the box, over free cells with the box's cell
/// closed: the length, -1 when no walk exists, or kWalkUndecided when a shorter walk might pass
/// outside the 16 x 16 cells round the box.
int32_t NearWalkLength(const FreeCellBits& free, int32_t width, int32_t height, int32_t boxRow, int32_t boxCol,
                       int32_t aRow, int32_t aCol, int32_t bRow, int32_t bCol);

/// The same for a man beside the box, in the 64 x 64 cells round it (the box on their row and
/// column 31): for the walks round a larger group of walls, which the small window leaves open.
int32_t WideWalkLength(const FreeCellBits& free, int32_t width, int32_t height, int32_t boxRow, int32_t boxCol,
                       int32_t aRow, int32_t aCol, int32_t bRow, int32_t bCol);

}  // namespace kestrow
