#pragma once
// The colour each display state is drawn in.

#include <QColor>

#include "CellStates.h"

/// The colour a state is drawn in; an unknown state draws white.
inline QColor CellColour(int32_t state) {
    static const QColor colours[8] = {
        {255, 255, 255}, {0, 0, 0},       {255, 0, 0},     {0, 255, 0},
        {255, 255, 0},   {255, 209, 87},  {216, 228, 248}, {207, 182, 78},
    };
    return state >= 0 && state < 8 ? colours[state] : colours[csRoad];
}
