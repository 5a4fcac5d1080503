#pragma once
// The colour each display state is drawn in, and the grid's lines: one table for the grid on
// screen and for the pictures saved from it.

#include <QColor>

#include "ResultOverlay.h"

/// The colour a state is drawn in; an unknown state draws white.
inline QColor CellColour(int32_t state) {
    static const QColor colours[10] = {
        {255, 255, 255}, {0, 0, 0},       {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
        {255, 209, 87},  {216, 228, 248}, {207, 182, 78},
        {120, 190, 255},  // csWalked
        {230, 120, 40},   // csPushed
    };
    return state >= 0 && state < 10 ? colours[state] : colours[csRoad];
}

/// The one-pixel lines between cells, and the ground beyond the last cell.
inline const QColor kGridLineColour(192, 192, 192);
inline const QColor kGridBackground(255, 255, 255);
