#pragma once
// What each cell shows, worked out when it is read from the map, its points and the result
// shown: no grid of states is stepped along with the map. Kept instead, and only as long as they
// matter: the result's marks as the edits since have left them (a byte a cell, only while a
// result shows, so that a whole picture reads a byte a cell, not the result's record), the points
// and the level's boxes as they were last marked (a bit a cell on a level with more boxes), and
// the few cells a command left showing something else than their map value and points (a
// point's cell walled over, the cell a point left).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "CellStates.h"
#include "MapRecords.h"
#include "RecordChecks.h"

namespace kestrow {

class TCellDisplay {
public:
    /// What the cell shows: a pinned state, else the box over the start over a level's other box
    /// over the end, else the result's path and reached cells while they show, else the map
    /// value. `map` is the one the display was last told of. Throws std::out_of_range for a cell
    /// off the map.
    int32_t State(const TMapData& map, int32_t row, int32_t col) const;
    /// State of every cell of the row, into out[0..map.Width): a whole picture read a row at a
    /// time, without the per-cell checks and look-ups. Throws std::out_of_range for a row off the map.
    void StateRow(const TMapData& map, int32_t row, int32_t* out) const;

    /// Every cell shows its map value, then the points are marked: the result's marks go.
    void ShowMap(const TMapData& map);
    /// As ShowMap, but only the cells within `rows` x `cols` lose what was pinned on them.
    void ShowMapWithin(const TMapData& map, int32_t rows, int32_t cols);
    /// The result's reached cells (a first figure above 0) show csSearched and its path's cells
    /// from entry 1 on csPath (csPathAgain when listed again, alternating), over the whole map;
    /// then the points are marked. `result` has the map's shape.
    void ShowResult(const TMapData& map, const TSearchedMap& result);
    /// A command set the cell to show `state` (csRoad or csWall) until something marks it again;
    /// the map value is the cell's new one.
    void SetCell(const TMapData& map, TPoint cell, int32_t state);
    void ShowMapValue(const TMapData& map, TPoint cell) {
        SetCell(map, cell, StateOfMapValue(map.Map[size_t(cell.X)][size_t(cell.Y)]));
    }
    /// The end, the level's other boxes, the start and the box are marked where they stand now.
    void MarkPoints(const TMapData& map);
    /// The map took another size (new cells free and unmarked): what lay beyond it goes.
    void Resized(const TMapData& map);

private:
    static uint64_t Key(int32_t row, int32_t col) { return uint64_t(uint32_t(row)) << 32 | uint32_t(col); }
    size_t MarkIndex(int32_t row, int32_t col) const { return size_t(row) * size_t(markWidth_) + size_t(col); }
    /// The point's or box's state on the cell as last marked; -1 for none. Asked of every cell
    /// drawn: kept in line.
    int32_t PointMark(int32_t row, int32_t col) const {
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
    void SnapPoints(const TMapData& map);
    void HideResult();

    // The result's marks (0 for none) show within markRows_ x markCols_, indexed by the width
    // the result was shown on; an edit takes a cell's mark off.
    int32_t markRows_ = 0, markCols_ = 0, markWidth_ = 0;
    std::vector<uint8_t> marks_;

    // The points as last marked, and the level's other boxes by cell (empty without any).
    TPoint soko_{-1, -1}, box_{-1, -1}, target_{-1, -1};
    int32_t boxWidth_ = 0;
    std::vector<bool> otherBoxes_;

    std::unordered_map<uint64_t, int32_t> pins_;
};

}  // namespace kestrow
