#include "NearWalk.h"

#include <algorithm>

namespace kestrow {

namespace {

// The window: 16 rows of 16 cells, the box on row 7, column 7. Four words of four rows each;
// row j of a word in bits 16j to 16j + 15, column c of a row in bit c.
constexpr int32_t kBoxPlace = 7;
constexpr uint64_t kNotFirstColumn = 0xFFFEFFFEFFFEFFFEull;
constexpr uint64_t kNotLastColumn = 0x7FFF7FFF7FFF7FFFull;
constexpr uint64_t kFirstColumn = 0x0001000100010001ull;
constexpr uint64_t kLastColumn = 0x8000800080008000ull;

struct Window {
    uint64_t w[4] = {};
    void Set(int32_t row, int32_t col) { w[row / 4] |= uint64_t(1) << (16 * (row % 4) + col); }
    void Clear(int32_t row, int32_t col) { w[row / 4] &= ~(uint64_t(1) << (16 * (row % 4) + col)); }
    bool Has(int32_t row, int32_t col) const { return w[row / 4] >> (16 * (row % 4) + col) & 1; }
    bool Meets(const Window& other) const {
        return ((w[0] & other.w[0]) | (w[1] & other.w[1]) | (w[2] & other.w[2]) | (w[3] & other.w[3])) != 0;
    }
};

}  // namespace

int32_t NearWalkLength(const FreeCellBits& free, int32_t width, int32_t height, int32_t boxRow, int32_t boxCol,
                       int32_t aRow, int32_t aCol, int32_t bRow, int32_t bCol) {
    const int32_t top = boxRow - kBoxPlace, left = boxCol - kBoxPlace;
    Window open;
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 4; ++j) open.w[i] |= uint64_t(free.Row16(top + 4 * i + j, left)) << (16 * j);
    open.Clear(kBoxPlace, kBoxPlace);

    // Cells on the window's edge from which a walk may step out onto the map.
    Window edge;
    if (top > 0) edge.w[0] |= 0xFFFF;
    if (top + 16 < height) edge.w[3] |= 0xFFFFull << 48;
    for (uint64_t& w : edge.w) w |= (left > 0 ? kFirstColumn : 0) | (left + 16 < width ? kLastColumn : 0);

    // Breadth-first, a whole front per step: the cells reached within `step` moves.
    Window reached;
    reached.Set(aRow - top, aCol - left);
    const int32_t goalRow = bRow - top, goalCol = bCol - left;
    int32_t firstOut = reached.Meets(edge) ? 0 : -1;  // the step that first reached the edge
    for (int32_t step = 1;; ++step) {
        // Each word's cells spread one column either way and one row up and down, the rows
        // crossing into the words above and below.
        const uint64_t* w = reached.w;
        const auto spread = [](uint64_t r) { return r | (r >> 1 & kNotLastColumn) | (r << 1 & kNotFirstColumn) | r >> 16 | r << 16; };
        Window next;
        next.w[0] = w[0] | ((spread(w[0]) | w[1] << 48) & open.w[0]);
        next.w[1] = w[1] | ((spread(w[1]) | w[0] >> 48 | w[2] << 48) & open.w[1]);
        next.w[2] = w[2] | ((spread(w[2]) | w[1] >> 48 | w[3] << 48) & open.w[2]);
        next.w[3] = w[3] | ((spread(w[3]) | w[2] >> 48) & open.w[3]);
        const bool grew = ((next.w[0] ^ w[0]) | (next.w[1] ^ w[1]) | (next.w[2] ^ w[2]) | (next.w[3] ^ w[3])) != 0;
        if (!grew) return firstOut < 0 ? -1 : kWalkUndecided;
        reached = next;
        if (firstOut < 0 && reached.Meets(edge)) firstOut = step;
        // A walk through the outside steps off the edge after firstOut moves at the soonest and
        // needs seven more to come back to the goal's row or column: firstOut + 8 in all.
        const bool outsideMayBeShorter = firstOut >= 0 && step > firstOut + 8;
        if (reached.Has(goalRow, goalCol)) return outsideMayBeShorter ? kWalkUndecided : step;
        if (outsideMayBeShorter) return kWalkUndecided;
    }
}

int32_t WideWalkLength(const FreeCellBits& free, int32_t width, int32_t height, int32_t boxRow, int32_t boxCol,
                       int32_t aRow, int32_t aCol, int32_t bRow, int32_t bCol) {
    // One word per row, column c in bit c; reached has a row that stays empty above and below.
    constexpr int32_t kSide = 64, kPlace = 31;
    const int32_t top = boxRow - kPlace, left = boxCol - kPlace;
    uint64_t open[kSide];
    for (int32_t i = 0; i < kSide; ++i) open[i] = free.Row64(top + i, left);
    open[kPlace] &= ~(uint64_t(1) << kPlace);

    // Cells on the window's edge from which a walk may step out onto the map.
    const uint64_t sideEdge = (left > 0 ? uint64_t(1) : 0) | (left + kSide < width ? uint64_t(1) << 63 : 0);
    const uint64_t topEdge = top > 0 ? ~uint64_t(0) : 0, bottomEdge = top + kSide < height ? ~uint64_t(0) : 0;
    const auto meetsEdge = [&](const uint64_t* rows, int32_t first, int32_t last) {  // rows[i] for row i
        uint64_t out = (rows[0] & topEdge) | (rows[kSide - 1] & bottomEdge);
        for (int32_t i = first; i <= last; ++i) out |= rows[i] & sideEdge;
        return out != 0;
    };

    uint64_t reached[kSide + 2] = {};
    const int32_t startRow = aRow - top, goalRow = bRow - top, goalCol = bCol - left;
    reached[1 + startRow] = uint64_t(1) << (aCol - left);
    int32_t firstOut = meetsEdge(reached + 1, startRow, startRow) ? 0 : -1;  // the step that first reached the edge
    // A walk through the outside steps off the edge after firstOut + 1 moves at the soonest and
    // needs as many more as the nearest cell outside lies from the goal.
    const int32_t back = std::min({goalRow + 1, kSide - goalRow, goalCol + 1, kSide - goalCol});
    // Breadth-first, a whole front per step, over the rows the front can have come to.
    int32_t first = startRow, last = startRow;
    for (int32_t step = 1;; ++step) {
        first = std::max(first - 1, 0);
        last = std::min(last + 1, kSide - 1);
        uint64_t above = reached[first], grew = 0;
        for (int32_t i = first; i <= last; ++i) {
            const uint64_t was = reached[1 + i];
            const uint64_t now = was | ((was << 1 | was >> 1 | above | reached[2 + i]) & open[i]);
            above = was;
            reached[1 + i] = now;
            grew |= now ^ was;
        }
        if (!grew) return firstOut < 0 ? -1 : kWalkUndecided;
        if (firstOut < 0 && meetsEdge(reached + 1, first, last)) firstOut = step;
        const bool outsideMayBeShorter = firstOut >= 0 && step > firstOut + 1 + back;
        if (reached[1 + goalRow] >> goalCol & 1) return outsideMayBeShorter ? kWalkUndecided : step;
        if (outsideMayBeShorter) return kWalkUndecided;
    }
}

}  // namespace kestrow
