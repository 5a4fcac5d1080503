#include "GridMarks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CellRows.h"

namespace kestrow {

GridMarks::GridMarks(const GridFrame& frame)
    : frame_(frame),
      marks_(std::make_unique<uint8_t[]>(frame.Size())),
      cost_(std::make_unique_for_overwrite<double[]>(frame.Size())) {}

void GridMarks::AppendMovesTo(int32_t cell, std::vector<uint8_t>& moves) const {
    const size_t first = moves.size();
    // Each step back lowers the cost, so the walk ends at the origin; the bound only guards
    // against marks no search made.
    for (size_t n = 0; n < frame_.Size(); ++n) {
        const int k = MoveInto(cell);
        if (k < 0) break;
        moves.push_back(uint8_t(k));
        cell -= frame_.Offset(k);
    }
    std::reverse(moves.begin() + std::ptrdiff_t(first), moves.end());
}

void GridMarks::AppendMovesFrom(int32_t cell, std::vector<uint8_t>& moves) const {
    for (size_t n = 0; n < frame_.Size(); ++n) {
        const int k = MoveInto(cell);
        if (k < 0) break;
        moves.push_back(kOpposite[k]);
        cell -= frame_.Offset(k);
    }
}

void GridMarks::MarkWalk(int32_t origin, std::span<const uint8_t> moves) {
    int32_t cell = origin;
    double cost = CostAt(origin);
    for (const uint8_t k : moves) {
        cell += frame_.Offset(k);
        cost += frame_.Cost(k);
        if (!Reached(cell) || (MoveInto(cell) >= 0 && CostAt(cell) > cost)) Reach(cell, k, cost);
    }
}

void WriteGridPath(TPoint start, bool octile, std::span<const uint8_t> moves, TSearchedMap& result) {
    result.Path.resize(moves.size());
    // The text sized once and written letter by letter: appending a move's letters one move at
    // a time costs a call and a check of room per move, on paths of thousands of moves.
    size_t letters = 0;
    for (const uint8_t k : moves) letters += kMoves[k].letters.size();
    result.PathText.resize(letters);
    char* text = result.PathText.data();
    TPoint at = start;
    int32_t diagonals = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        const GridMove& m = kMoves[moves[i]];
        at = {at.X + m.dRow, at.Y + m.dCol};
        result.Path[moves.size() - 1 - i] = at;
        for (const char c : m.letters) *text++ = c;
        diagonals += moves[i] >= 4;
    }
    result.Steps = int32_t(moves.size());
    // Counted, not summed step by step: the cost is exact to the last bit whatever the length.
    const double diagonalCost = octile ? std::numbers::sqrt2 : 1.0;
    result.Cost = double(result.Steps - diagonals) + diagonals * diagonalCost;
}

bool WriteNoPath(TSearchedMap& result, int32_t expanded) {
    result.PathText.clear();
    result.Steps = 0;
    result.Cost = 0;
    result.SearchedNodes = expanded;
    return false;
}

namespace {

void WriteGridPath(const GridFrame& frame, std::span<const uint8_t> moves, TSearchedMap& result) {
    kestrow::WriteGridPath(frame.Point(frame.Start()), frame.Octile(), moves, result);
}

// Cells of the whole map: (-1, 0) blocked, the reached cells of `forward`, then those of
// `backward` that `forward` did not reach, (0, 0) the rest and the origins.
void WriteGridCells(const GridFrame& frame, const GridMarks& forward, const GridMarks* backward, TSearchedMap& result) {
    const int32_t W = frame.Width();
    int32_t mapOffsets[9] = {};
    for (int k = 0; k < 8; ++k) mapOffsets[k + 1] = frame.MapOffset(k);
    const auto pairOf = [&](const GridMarks& marks, int32_t cell) -> TPoint {
        const int k = marks.MoveInto(cell);
        return k < 0 ? TPoint{0, 0} : TPoint{CostLayer(marks.CostAt(cell)), mapOffsets[k + 1]};
    };
    const uint8_t* open = frame.Open();
    const uint8_t* ahead = forward.Bytes();
    const uint8_t* behind = backward != nullptr ? backward->Bytes() : nullptr;
    for (int32_t r = 0; r < frame.Height(); ++r) {
        const int32_t rowStart = frame.Cell(r, 0);
        // Most cells are walls or never reached: (-1, 0) or (0, 0) from the grid's byte.
        WriteCellRow(result.Cells[r].data(), W, [&](int32_t c) __attribute__((always_inline)) -> TPoint {
            const int32_t cell = rowStart + c;
            const uint8_t reached = behind != nullptr ? uint8_t(ahead[cell] | behind[cell]) : ahead[cell];
            if (reached == 0) return {open[cell] - 1, 0};
            return pairOf(ahead[cell] != 0 ? forward : *backward, cell);
        });
    }
    FinishCellRows();
}

}  // namespace

bool WriteGridStopped(TSearchedMap& result, int32_t expanded) { return WriteNoPath(result, expanded); }

bool WriteGridOutcome(const GridFrame& frame, GridMarks& forward, std::span<const uint8_t> moves, int32_t expanded,
                      TSearchedMap& result) {
    forward.MarkWalk(frame.Start(), moves);
    WriteGridPath(frame, moves, result);
    WriteGridCells(frame, forward, nullptr, result);
    result.SearchedNodes = expanded;
    return true;
}

bool WriteGridOutcome(const GridFrame& frame, GridMarks& forward, const GridMarks* backward, int32_t meet,
                      int32_t expanded, TSearchedMap& result) {
    if (meet < 0) return WriteNoPath(result, expanded);
    std::vector<uint8_t> moves;
    forward.AppendMovesTo(meet, moves);
    if (backward != nullptr) backward->AppendMovesFrom(meet, moves);
    forward.MarkWalk(frame.Start(), moves);
    WriteGridPath(frame, moves, result);
    WriteGridCells(frame, forward, backward, result);
    result.SearchedNodes = expanded;
    return true;
}

}  // namespace kestrow

namespace kestrow {

std::optional<bool> StartGridSearch(const TMapData& map, TSearchedMap& result, const TGridSearchOptions& options,
                                    GridFrame& frame) {
    if (!frame.Make(map, result, options)) return WriteNoPath(result, 0);
    if (frame.Start() == frame.End()) {
        WriteNoPath(result, 0);
        result.Path.clear();
        return true;
    }
    if (!frame.EndIsOpen()) return WriteNoPath(result, 0);
    return std::nullopt;
}

}  // namespace kestrow
