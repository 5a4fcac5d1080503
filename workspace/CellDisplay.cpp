#include "CellDisplay.h"

#include <algorithm>

namespace kestrow {

int32_t TCellDisplay::PointMark(int32_t row, int32_t col) const {
    // Later marks win where points share a cell: the box over the start over the end, and a
    // level's other box over the end it has been pushed onto.
    const TPoint cell{row, col};
    if (cell == box_) return csBox;
    if (cell == soko_) return csStart;
    if (!otherBoxes_.empty() && col < boxWidth_) {
        const size_t i = size_t(row) * size_t(boxWidth_) + size_t(col);
        if (i < otherBoxes_.size() && otherBoxes_[i]) return csOtherBox;
    }
    if (cell == target_) return csEnd;
    return -1;
}

int32_t TCellDisplay::State(const TMapData& map, const TSearchedMap& result, int32_t row, int32_t col) const {
    // Checked: a view may ask about a cell while the map is taking another size.
    const int32_t value = map.Map.at(size_t(row)).at(size_t(col));
    if (!pins_.empty())
        if (const auto pin = pins_.find(Key(row, col)); pin != pins_.end()) return pin->second;
    if (const int32_t mark = PointMark(row, col); mark >= 0) return mark;
    if (row < markRows_ && col < markCols_) {
        const size_t i = MarkIndex(row, col);
        if (wiped_.empty() || !wiped_[i]) {
            if (path_[i]) return again_[i] ? csPathAgain : csPath;
            if (result.Cells[size_t(row)][size_t(col)].X > 0) return csSearched;
        }
    }
    return StateOfMapValue(value);
}

void TCellDisplay::HideResult() {
    markRows_ = markCols_ = markWidth_ = 0;
    path_.clear();
    again_.clear();
    wiped_.clear();
}

void TCellDisplay::ShowMap(const TMapData& map) {
    HideResult();
    pins_.clear();
    MarkPoints(map);
}

void TCellDisplay::ShowMapWithin(const TMapData& map, int32_t rows, int32_t cols) {
    HideResult();
    std::erase_if(pins_, [&](const auto& pin) {
        return int32_t(pin.first >> 32) < rows && int32_t(uint32_t(pin.first)) < cols;
    });
    MarkPoints(map);
}

void TCellDisplay::ShowResult(const TMapData& map, const TSearchedMap& result) {
    HideResult();
    markRows_ = map.Height;
    markCols_ = markWidth_ = map.Width;
    const size_t cells = size_t(map.Height) * size_t(map.Width);
    path_.assign(cells, false);
    again_.assign(cells, false);
    // Entry 0 is the end; a cell listed again alternates.
    for (size_t i = 1; i < result.Path.size(); ++i) {
        const TPoint p = result.Path[i];
        if (!OnMap(p, map)) continue;
        const size_t at = MarkIndex(p.X, p.Y);
        if (path_[at]) again_[at] = !again_[at];
        path_[at] = true;
    }
    // The marks go over whatever was pinned on their cells.
    std::erase_if(pins_, [&](const auto& pin) {
        const int32_t row = int32_t(pin.first >> 32), col = int32_t(uint32_t(pin.first));
        return path_[MarkIndex(row, col)] || result.Cells[size_t(row)][size_t(col)].X > 0;
    });
    MarkPoints(map);
}

void TCellDisplay::SetCell(const TMapData& map, TPoint cell, int32_t state) {
    if (cell.X < markRows_ && cell.Y < markCols_) {
        if (wiped_.empty()) wiped_.assign(size_t(markRows_) * size_t(markWidth_), false);
        wiped_[MarkIndex(cell.X, cell.Y)] = true;
    }
    // Pinned only where the map value and the marked points would show otherwise.
    if (state != StateOfMapValue(map.Map[size_t(cell.X)][size_t(cell.Y)]) || PointMark(cell.X, cell.Y) >= 0)
        pins_[Key(cell.X, cell.Y)] = state;
    else
        pins_.erase(Key(cell.X, cell.Y));
}

void TCellDisplay::SnapPoints(const TMapData& map) {
    const auto placed = [&](TPoint p) { return OnMap(p, map) ? p : TPoint{-1, -1}; };
    soko_ = placed(map.SokoPos);
    box_ = placed(map.BoxPos);
    target_ = placed(map.TargetPos);
    otherBoxes_.clear();
    boxWidth_ = map.Width;
    if (map.Level.OtherBoxes.empty()) return;
    otherBoxes_.assign(size_t(map.Height) * size_t(map.Width), false);
    for (const TPoint box : map.Level.OtherBoxes)
        if (OnMap(box, map)) otherBoxes_[size_t(box.X) * size_t(map.Width) + size_t(box.Y)] = true;
}

void TCellDisplay::MarkPoints(const TMapData& map) {
    SnapPoints(map);
    // A mark shows again over a pin, and a pin that shows what lies beneath anyway goes.
    std::erase_if(pins_, [&](const auto& pin) {
        const int32_t row = int32_t(pin.first >> 32), col = int32_t(uint32_t(pin.first));
        return PointMark(row, col) >= 0 || pin.second == StateOfMapValue(map.Map[size_t(row)][size_t(col)]);
    });
}

void TCellDisplay::Resized(const TMapData& map) {
    markRows_ = std::min(markRows_, map.Height);
    markCols_ = std::min(markCols_, map.Width);
    std::erase_if(pins_, [&](const auto& pin) {
        return int32_t(pin.first >> 32) >= map.Height || int32_t(uint32_t(pin.first)) >= map.Width;
    });
    // The points and boxes that remain keep their marks; a pin over one of them stays.
    SnapPoints(map);
}

}  // namespace kestrow
