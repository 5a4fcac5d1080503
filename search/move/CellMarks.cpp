#include "CellMarks.h"

#include <algorithm>
#include <string>

#include "CellRows.h"
#include "RecordChecks.h"

namespace kestrow {

bool MakeMoveSearchFrame(const TMapData& map, const TSearchedMap& result, MoveSearchFrame& frame) {
    if (!RecordsHaveShape(map, result)) return false;
    if (!InGrid(map.SokoPos, map.Width, map.Height) || !InGrid(map.TargetPos, map.Width, map.Height))
        return false;
    frame.width = map.Width;
    frame.height = map.Height;
    frame.start = map.SokoPos.X * map.Width + map.SokoPos.Y;
    frame.end = map.TargetPos.X * map.Width + map.TargetPos.Y;
    return true;
}

CellMarks::CellMarks(const TMapData& map, const MoveSearchFrame& frame, std::span<const uint8_t> order)
    : frame_(frame) {
    const size_t cells = size_t(frame.width) * frame.height;
    for (size_t k = 0; k < std::size(kMoves); ++k) offsets_[k + 1] = Offset(kMoves[k], frame.width);
    for (const uint8_t k : order) longestLetters_ = std::max(longestLetters_, kMoves[k].letters.size());
    distance_ = std::make_unique_for_overwrite<int32_t[]>(cells);
    move_ = std::make_unique_for_overwrite<uint8_t[]>(cells);
    // Row by row, both arrays at once: no move yet, the column bits at the two ends.
    const int32_t W = frame.width;
    for (int32_t r = 0; r < frame.height; ++r) {
        const int32_t* row = map.Map[r].data();
        int32_t* d = distance_.get() + size_t(r) * W;
        uint8_t* m = move_.get() + size_t(r) * W;
        for (int32_t c = 0; c < W; ++c) d[c] = row[c] - 1;
        std::fill(m, m + W, uint8_t(0));
        m[0] |= kFirstColumn;
        m[W - 1] |= kLastColumn;
    }
    // A box placed off the grid cannot block anything.
    if (InGrid(map.BoxPos, frame.width, frame.height)) distance_[map.BoxPos.X * frame.width + map.BoxPos.Y] = -1;
    distance_[frame.start] = 0;
}

void CellMarks::WalkBack(TSearchedMap& result) const {
    // Distances fall by at least one per step back, so the walk reaches the start within
    // distance(end) steps; the bound only guards against marks no search made. The letters are
    // written from the back of a buffer long enough for the longest letters.
    const int32_t bound = distance_[frame_.end] > 0 ? distance_[frame_.end] : 0;
    result.Path.resize(size_t(bound));
    std::string letters(size_t(bound) * longestLetters_, '\0');
    char* const text = letters.data();
    size_t front = letters.size();
    int32_t row = frame_.end / frame_.width, col = frame_.end % frame_.width;
    int32_t steps = 0;
    for (int32_t to = frame_.end; to != frame_.start && steps < bound && (move_[to] & kMoveBits) != 0; ++steps) {
        const int32_t k = move_[to] & kMoveBits;
        const GridMove& move = kMoves[k - 1];
        result.Path[steps] = TPoint{row, col};
        front -= move.letters.size();
        std::copy(move.letters.begin(), move.letters.end(), text + front);
        to -= offsets_[k];
        row -= move.dRow;
        col -= move.dCol;
    }
    result.Path.resize(size_t(steps));
    result.PathText.assign(letters, front);
}

void CellMarks::CopyInto(TSearchedMap& result) const {
    const int32_t W = frame_.width;
    for (int32_t r = 0; r < frame_.height; ++r) {
        const int32_t* d = distance_.get() + size_t(r) * W;
        const uint8_t* m = move_.get() + size_t(r) * W;
        WriteCellRow(result.Cells[r].data(), W, [&](int32_t c) { return TPoint{d[c], offsets_[m[c] & kMoveBits]}; });
    }
    FinishCellRows();
}

}  // namespace kestrow
