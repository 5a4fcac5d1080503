#pragma once
// The colour each display state is drawn in, and the grid's lines: one table for the grid on
// screen and for the pictures saved from it.

#include <QColor>

#include <algorithm>

#include "CellStates.h"
#include "ResultOverlay.h"

namespace kestrow {

/// The colour a state is drawn in; an unknown state draws white.
inline QColor CellColour(int32_t state) {
    static const QColor colours[11] = {
        {255, 255, 255}, {0, 0, 0},       {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
        {255, 209, 87},  {216, 228, 248}, {207, 182, 78},
        {120, 190, 255},  // csWalked
        {230, 120, 40},   // csPushed
        {150, 110, 60},   // csOtherBox: a crate's brown, apart from the chosen box's yellow
    };
    return state >= 0 && state < 11 ? colours[state] : colours[csRoad];
}

/// A level's goal: a square mark in the middle of its cell, over whatever the cell shows, so
/// that a box on a goal shows both.
inline const QColor kGoalMarkColour(160, 32, 240);

/// Added to a display state handed to the pictures (MapPicture, MapPicturePng): the cell holds a
/// level's goal, and its mark is drawn over the cell as the grid draws it.
inline constexpr int32_t kGoalMarked = 0x80;

/// Whether a goal's mark shows over a cell that shows `state` at `size` pixels. From three pixels
/// up it always does; at one or two, where the mark would be the whole cell, only over a cell
/// that shows none of the points and no box, so that a box on a goal stays a box.
inline bool GoalMarkShows(int32_t state, int size) {
    return size > 2 || (state != csBox && state != csOtherBox && state != csStart && state != csEnd);
}

/// The mark's square within a cell `size` pixels wide at (x, y): a third of the cell, at least
/// two pixels so that it shows on a whole map fitted to the window; a cell of one or two pixels
/// is all mark.
inline void GoalMarkRect(int x, int y, int size, int& markX, int& markY, int& markSize) {
    markSize = size <= 2 ? size : std::max(2, (size + 2) / 3);
    markX = x + (size - markSize) / 2;
    markY = y + (size - markSize) / 2;
}

/// The one-pixel lines between cells, and the ground beyond the last cell.
inline const QColor kGridLineColour(192, 192, 192);
inline const QColor kGridBackground(255, 255, 255);

}  // namespace kestrow
