/*
 * Checks the options and records, then builds the framed byte grid the searches walk, with each
 * move's offset and cost; Make must succeed before any other member is read.
 */
#include "GridFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "RecordChecks.h"

namespace kestrow {

namespace {

// Each enum, read as its byte, must not exceed its last named value; the weight must be finite and
// within [0, kMaxEstimateWeight].
bool OptionsInBounds(const TGridSearchOptions& o) {
    return uint8_t(o.Neighbourhood) <= uint8_t(TNeighbourhood::EightOneSideFree) &&
           uint8_t(o.Cost) <= uint8_t(TStepCost::Octile) && uint8_t(o.Estimate) <= uint8_t(TEstimate::Chebyshev) &&
           std::isfinite(o.Weight) && o.Weight >= 0 && o.Weight <= kMaxEstimateWeight;
}

}  // namespace

bool GridFrame::Make(const TMapData& map, const TSearchedMap& result, const TGridSearchOptions& options) {
    if (!OptionsInBounds(options) || !RecordsHaveShape(map, result)) return false;
    if (!InGrid(map.SokoPos, map.Width, map.Height) || !InGrid(map.TargetPos, map.Width, map.Height)) return false;
    width_ = map.Width;
    height_ = map.Height;
    // One frame column each side: width 5 gives stride 7, so map cell (0, 0) sits at index 8.
    stride_ = width_ + 2;
    octile_ = options.Cost == TStepCost::Octile;
    for (int k = 0; k < 8; ++k) {
        offsets_[k] = kestrow::Offset(kMoves[k], stride_);
        // Indices 4 to 7 are the diagonals, costing the square root of 2 only under octile cost.
        costs_[k] = k >= 4 && octile_ ? std::numbers::sqrt2 : 1.0;
    }
    open_ = std::make_unique_for_overwrite<uint8_t[]>(Size());
    uint8_t* open = open_.get();
    // The array starts uninitialised, so every frame byte is written here and in the row loop.
    std::fill(open, open + stride_, uint8_t(0));
    std::fill(open + Size() - stride_, open + Size(), uint8_t(0));
    for (int32_t r = 0; r < height_; ++r) {
        const int32_t* row = map.Map[r].data();
        uint8_t* out = open + size_t(r + 1) * stride_;
        out[0] = 0;
        for (int32_t c = 0; c < width_; ++c) out[c + 1] = row[c] != 0;
        out[width_ + 1] = 0;
    }
    if (InGrid(map.BoxPos, width_, height_)) open[Cell(map.BoxPos.X, map.BoxPos.Y)] = 0;
    start_ = Cell(map.SokoPos.X, map.SokoPos.Y);
    end_ = Cell(map.TargetPos.X, map.TargetPos.Y);
    // After blocking the box, so a box on the start cannot block it; the end is left as is for
    // EndIsOpen.
    open[start_] = 1;  // the man's own cell, whatever the map or the box says
    return true;
}

}  // namespace kestrow
