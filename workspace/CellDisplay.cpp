#include "CellDisplay.h"

#include <algorithm>

namespace kestrow {

int32_t TCellDisplay::State(const TMapData& map, int32_t row, int32_t col) const {
    // Checked: a view may ask about a cell while the map is taking another size.
    const int32_t value = map.Map.at(size_t(row)).at(size_t(col));
    if (!pins_.empty())
        if (const auto pin = pins_.find(Key(row, col)); pin != pins_.end()) return pin->second;
    if (const int32_t mark = PointMark(row, col); mark >= 0) return mark;
    if (row < markRows_ && col < markCols_)
        if (const uint8_t mark = marks_[MarkIndex(row, col)]) return mark;
    return StateOfMapValue(value);
}

void TCellDisplay::StateRow(const TMapData& map, int32_t row, int32_t* out) const {
    const auto& values = map.Map.at(size_t(row));
    const int32_t width = std::min(map.Width, int32_t(values.size()));
    const uint8_t* marks = row < markRows_ ? marks_.data() + MarkIndex(row, 0) : nullptr;
    const int32_t marked = marks ? std::min(markCols_, width) : 0;
    for (int32_t col = 0; col < width; ++col) out[col] = StateOfMapValue(values[size_t(col)]);
    for (int32_t col = 0; col < marked; ++col)
        if (marks[col]) out[col] = marks[col];
    // The points in the order PointMark lets them win, the last written showing: the end, the
    // level's other boxes, the start, the box.
    const auto mark = [&](TPoint cell, int32_t state) {
        if (cell.X == row && cell.Y >= 0 && cell.Y < width) out[cell.Y] = state;
    };
    mark(target_, csEnd);
    if (!otherBoxes_.empty()) {
        const size_t first = size_t(row) * size_t(boxWidth_);
        for (int32_t col = 0; col < std::min(width, boxWidth_) && first + size_t(col) < otherBoxes_.size(); ++col)
            if (otherBoxes_[first + size_t(col)]) out[col] = csOtherBox;
    }
    mark(soko_, csStart);
    mark(box_, csBox);
    // A pin wins over everything; there are few, so each cell is looked up only when any exist.
    if (!pins_.empty())
        for (int32_t col = 0; col < width; ++col)
            if (const auto pin = pins_.find(Key(row, col)); pin != pins_.end()) out[col] = pin->second;
}

void TCellDisplay::HideResult() {
    markRows_ = markCols_ = markWidth_ = 0;
    marks_ = {};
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
    marks_.assign(size_t(map.Height) * size_t(map.Width), 0);
    auto mark = marks_.begin();
    for (int32_t r = 0; r < map.Height; ++r)
        for (int32_t c = 0; c < map.Width; ++c) *mark++ = result.Cells[size_t(r)][size_t(c)].X > 0 ? csSearched : 0;
    // Entry 0 is the end; a cell listed again alternates.
    for (size_t i = 1; i < result.Path.size(); ++i) {
        const TPoint p = result.Path[i];
        if (!OnMap(p, map)) continue;
        uint8_t& at = marks_[MarkIndex(p.X, p.Y)];
        at = at == csPath ? csPathAgain : csPath;
    }
    // The marks go over whatever was pinned on their cells.
    std::erase_if(pins_, [&](const auto& pin) {
        return marks_[MarkIndex(int32_t(pin.first >> 32), int32_t(uint32_t(pin.first)))] != 0;
    });
    MarkPoints(map);
}

void TCellDisplay::SetCell(const TMapData& map, TPoint cell, int32_t state) {
    if (cell.X < markRows_ && cell.Y < markCols_) marks_[MarkIndex(cell.X, cell.Y)] = 0;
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
