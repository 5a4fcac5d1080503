#pragma once
// What a view of the workspace must draw again after a command.

#include <cstdint>
#include <functional>

namespace kestrow {

/// A block of cells: rows Row to Row + Rows - 1, columns Col to Col + Cols - 1.
struct TCellRect {
    int32_t Row = 0;
    int32_t Col = 0;
    int32_t Rows = 0;
    int32_t Cols = 0;

    bool Empty() const { return Rows <= 0 || Cols <= 0; }
    static TCellRect Cell(int32_t row, int32_t col) { return {row, col, 1, 1}; }
    bool operator==(const TCellRect&) const = default;
};

/// One change told to the view: the cells whose display may have changed (the whole map for a
/// command that touches all of it), and whether the map took another size first.
struct TWorkspaceChange {
    TCellRect Cells;
    bool SizeChanged = false;
};

using TWorkspaceListener = std::function<void(const TWorkspaceChange& change)>;

}  // namespace kestrow
